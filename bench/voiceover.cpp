// Voiceover figures, each beside its reference measured in the same run:
// - a 300-word German and English script spoken into a clip file by
//   `VoiceoverSynthesis::generate` beside `espeak-ng -w` of the same text:
//   real-time factor ≤ 0.01, wall ≤ 1.2× the command line;
// - `VoiceoverMix::addTracks` of 100 clips over 500 segments: ≤ 20 ms;
// - a 10-minute export with 40 ducked clips beside the same without: ≤ 1.1×.
//   bench_voiceover [runs]
#include "BestOf.h"
#include "audio/engine/mix/AudioEngineServices.h"
#include "composition/MediaServices.h"
#include "composition/VoiceoverTracks.h"
#include "composition/MovieExport.h"
#include "model/EditingProject.h"
#include "platform/media/MediaProber.h"
#include "platform/tts/EspeakSynthesizer.h"
#include "support/media/MediaFixtures.h"
#include "voiceover/VoiceoverSynthesis.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QCoroTask>
#include <cstdio>

using namespace vido;

namespace {

// About 300 words of plain tutorial prose.
QString script(const QString& paragraph)
{
    QStringList words;
    while (words.size() < 300)
        words.append(paragraph.split(u' '));
    return words.mid(0, 300).join(u' ');
}

const QString german = QStringLiteral(
    "Öffne zuerst das Menü Datei und wähle dort den Eintrag Neues Projekt. Gib dem Projekt einen kurzen Namen, "
    "damit du es später leicht wiederfindest, und bestätige mit der Eingabetaste. Danach siehst du die leere "
    "Arbeitsfläche mit der Werkzeugleiste am oberen Rand. Ziehe jetzt ein Bild aus dem Ordner in das Fenster.");
const QString english = QStringLiteral(
    "First open the File menu and choose the entry called New Project. Give the project a short name so that you "
    "can find it again later, then confirm with the Return key. Next you see the empty canvas with the toolbar "
    "along its top edge. Now drag a picture from the folder into the window.");

void row(const char* name, double ours, double reference, double ratio, const char* target, bool met)
{
    std::printf("%-34s %10.3f %10.3f %8.3f  %s %s\n", name, ours, reference, ratio, met ? "met" : "missed", target);
}

bool generateFigures(const QString& dir, int runs)
{
    VoiceoverSynthesis synthesis(std::make_shared<tts::EspeakSynthesizer>());
    struct Language {
        const char* name;
        const char* voice;
        QString text;
    };
    for (const Language& language : {Language{"generate de", "gmw/de", script(german)},
                                      Language{"generate en", "gmw/en", script(english)}}) {
        const QString textFile = dir + QStringLiteral("/script.txt");
        QFile file(textFile);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(language.text.toUtf8());
        file.close();
        double audio = 0;
        const double ours = bestOf(runs, [&] {
            const VoiceoverAudioSink::Result result = QCoro::waitFor(synthesis.generate(
                language.text, {.voiceID = QString::fromUtf8(language.voice)}, dir + QStringLiteral("/clip.caf")));
            audio = result.duration;
        });
        const double cli = bestOf(runs, [&] {
            QProcess::execute(QStringLiteral("espeak-ng"),
                              {"-v", QString::fromUtf8(language.voice), "-w", dir + QStringLiteral("/cli.wav"), "-f", textFile});
        });
        const double rtf = ours / audio;
        std::printf("%-34s %10.3f s audio, real-time factor %.4f: %s ≤ 0.01\n", language.name, audio, rtf,
                    rtf <= 0.01 ? "met" : "missed");
        row(language.name, ours, cli, ours / cli, "≤ 1.2× espeak-ng -w", ours / cli <= 1.2);
    }
    return true;
}

// `count` clips from `first` every `step` seconds, each with a file of its
// own beside `movie`: 4 s of 440 Hz.
QList<VoiceoverClip> clips(const QString& movie, int count, double first, double step)
{
    VoiceoverClip made{.id = {}, .audioID = Uuid::create(), .start = 0, .trimStart = 0, .length = 4, .duration = 4};
    const QString tone = made.audioURL(movie);
    QDir().mkpath(QFileInfo(tone).absolutePath());
    test::runFfmpeg({"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=22050:duration=4", "-c:a", "pcm_s16le",
                     tone});
    QList<VoiceoverClip> result;
    for (int i = 0; i < count; ++i) {
        made.id = Uuid::create();
        made.start = first + i * step;
        if (i > 0) {
            made.audioID = Uuid::create();
            QFile::copy(tone, made.audioURL(movie));
        }
        result.append(made);
    }
    return result;
}

// Through the hook the preview calls on every edit; the first call reads
// each clip's file, the later ones rebuild the mix of unchanged files.
void addTracksFigure(const MediaServices& services, const QString& dir, int runs)
{
    const QString movie = dir + QStringLiteral("/Segmente.mov");
    EditingProject project;
    project.voiceovers = clips(movie, 100, 1, 5.5);
    // 500 segments of one second with a half-second cut after each.
    EditorVideo::RenderPlan plan;
    for (int i = 0; i < 500; ++i)
        plan.segments.append({MediaTime::fromSeconds(i), MediaTimeRange::fromSeconds(i * 1.5, i * 1.5 + 1), 1});
    const auto built = [&] {
        EditorVideo::RenderPlan fresh = plan;
        services.voiceovers->insertForPreview(fresh, project, movie, false, std::nullopt, {}, {});
    };
    const double first = 1000 * bestOf(1, built);
    const double ms = 1000 * bestOf(runs, built);
    std::printf("%-34s %10.3f ms (first call %.3f ms): %s ≤ 20 ms\n", "addTracks 100 clips, 500 segments", ms, first,
                ms <= 20 ? "met" : "missed");
}

void exportFigure(const MediaServices& services, const QString& dir, int runs)
{
    const QString take = dir + QStringLiteral("/take.mp4");
    test::runFfmpeg({"-f", "lavfi", "-i", "color=black:s=320x180:r=30:d=600", "-f", "lavfi", "-i",
                     "sine=frequency=1000:sample_rate=48000:duration=600,pan=stereo|c0=c0|c1=c0", "-c:v", "libx264",
                     "-preset", "ultrafast", "-c:a", "aac", "-shortest", take});
    const QList<VoiceoverClip> ducked = clips(take, 40, 5, 14.5);
    const auto exported = [&](std::optional<QList<VoiceoverClip>> voiceovers) {
        EditingProject project;
        project.voiceovers = std::move(voiceovers);
        project.voiceoverOriginal = VoiceoverOriginal::duck;
        EditorVideo::MovieExportJob request;
        request.asset = {media::FFmpegProber().probe(take), nullptr};
        request.project = project;
        request.range = MediaTimeRange::fromSeconds(0, 600);
        request.destination = dir + QStringLiteral("/film.mp4");
        request.replaceExisting = true;
        request.settings.format = VideoExportSettings::Format::h264;
        request.settings.fps = 30;
        request.settings.shortEdge = 180;
        request.sourceURL = take;
        request.audioPrepared = false;
        request.services = services;
        EditorVideo::exportMovie(request, [](ExportProgress) {});
    };
    double with = 1e300;
    double without = 1e300;
    // Alternating, so both see the same load.
    for (int i = 0; i < runs; ++i) {
        with = std::min(with, bestOf(1, [&] { exported(ducked); }));
        without = std::min(without, bestOf(1, [&] { exported(std::nullopt); }));
    }
    row("export 10 min, 40 ducked clips", with, without, with / without, "≤ 1.1× without", with / without <= 1.1);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    MediaServices services;
    installAudioEngineServices(services);
    QTemporaryDir dir;
    std::printf("%-34s %10s %10s %8s\n", "case", "ours s", "ref s", "ratio");
    try {
        if (!generateFigures(dir.path(), runs))
            return 1;
        addTracksFigure(services, dir.path(), runs);
        exportFigure(services, dir.path(), runs);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
