// The mastered mix of an edited two-track project (one hour by default; the
// first argument sets the minutes): both tracks rendered with their edits,
// then timed, the master through EQ, compressor, de-esser, denoiser and
// limiter with loudness normalisation, beside ffmpeg's like chain over the
// same rendered tracks in the same run (mix and chain, measure, gain and
// limiter). Target: ≤ 10 s for the hour on 8 cores.
#include "AudioBenchChain.h"
#include "BestOf.h"
#include "TwoTrackMovie.h"
#include "audio/engine/cache/AudioRenderCache.h"
#include "audio/engine/dsp/AudioNormalizationRules.h"
#include "audio/engine/mix/AudioWorkshopMix.h"
#include "audio/engine/mix/EditorAudio.h"
#include "audio/engine/mix/RenderedAsset.h"
#include "model/EditingProject.h"
#include "platform/media/MediaProber.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <thread>

using namespace vido;

namespace {

QString ffmpeg(const QStringList& arguments)
{
    const std::optional<QString> log = runFfmpeg(arguments);
    if (!log) {
        std::fprintf(stderr, "ffmpeg failed: %s\n", qPrintable(arguments.join(' ')));
        std::exit(1);
    }
    return *log;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const TwoTrackMovie take(argc, argv);
    if (!take.write())
        return 1;

    EditingProject project;
    AudioTrackEdits voice;
    voice.gain = 0.8;
    AudioTrackEdits second;
    second.gain = 0.5;
    AudioEdits audio({{"recording-0", voice}, {"recording-1", second}}, benchAudioChain());
    audio.normalization = AudioNormalization{};
    project.audioEdits = audio;

    const MediaAsset movieAsset{media::FFmpegProber().probe(take.path), nullptr};
    const auto rendered = AudioRenderCache::renderedAsset(movieAsset, take.path, project, std::nullopt, [](double) {}, false);
    // Three cuts: the mix reads across edit boundaries as an edited project does.
    const double third = take.seconds / 3;
    const QList<EditorVideo::Segment> segments = {
        {MediaTime::zero(), MediaTimeRange::fromSeconds(0, third - 5), 1},
        {MediaTime::fromSeconds(third - 5), MediaTimeRange::fromSeconds(third, 2 * third), 1},
        {MediaTime::fromSeconds(2 * third - 5), MediaTimeRange::fromSeconds(2 * third + 5, take.seconds), 1},
    };
    const Composition from = rendered.asset.asComposition();
    auto composed = std::make_shared<Composition>();
    for (const auto& segment : segments)
        composed->insertTimeRange(from, segment.source, segment.at);
    EditorVideo::RenderPlan plan;
    plan.asset = {rendered.asset.movie, composed};
    AudioCacheResidency::shareLeases(rendered.asset, plan.asset);
    plan.range = MediaTimeRange::fromSeconds(0, take.seconds - 10);
    plan.segments = segments;

    QStringList trackFiles;
    for (const CompositionTrack* track : from.tracks(media::TrackKind::audio))
        trackFiles << track->edits.first().file;
    if (trackFiles.size() != 2) {
        std::fprintf(stderr, "expected two rendered tracks, got %lld\n", static_cast<long long>(trackFiles.size()));
        return 1;
    }

    const QDir cache(AudioRenderCache::folderURL(take.path));
    const double ours = bestOf(2, [&] {
        for (const QString& name : cache.entryList({"master-*"}, QDir::Files))
            QFile::remove(cache.filePath(name));
        const auto mix = EditorAudio::audioMix(plan.asset, {.segments = segments});
        AudioWorkshopMix::masteredPlan(plan, mix, project, take.path);
    });

    // ffmpeg: the same cuts of both tracks mixed through the chain, measured, then gain and limiter.
    const QString pre = take.dir.filePath(QStringLiteral("ffmpeg-pre.caf"));
    QString cuts;
    for (int t = 0; t < 2; ++t) {
        for (int s = 0; s < 3; ++s)
            cuts += QStringLiteral("[%1]atrim=%2:%3,asetpts=PTS-STARTPTS[t%1s%4];")
                        .arg(t)
                        .arg(segments[s].source.start.seconds())
                        .arg(segments[s].source.end().seconds())
                        .arg(s);
        cuts += QStringLiteral("[t%1s0][t%1s1][t%1s2]concat=n=3:v=0:a=1[t%1];").arg(t);
    }
    const QString graph = cuts + QStringLiteral("[t0][t1]amix=inputs=2:normalize=0,atrim=0:%1,%2")
                                     .arg(take.seconds - 10)
                                     .arg(QString::fromLatin1(benchAudioFilters));
    const double reference = bestOf(1, [&] {
        ffmpeg({"-i", trackFiles[0], "-i", trackFiles[1], "-filter_complex", graph, "-c:a", "pcm_f32le", pre});
        const QString log = ffmpeg({"-i", pre, "-af", "ebur128=peak=true", "-f", "null", "-"});
        const auto integrated = QRegularExpression(R"(I:\s+(-?[0-9.]+) LUFS)").globalMatch(log);
        QString last;
        for (auto it = integrated; it.hasNext();)
            last = it.next().captured(1);
        const double gain = AudioNormalizationRules::targetLoudness(*audio.normalization) - last.toDouble();
        const double ceiling = std::pow(10.0, audio.normalization->ceiling / 20);
        ffmpeg({"-i", pre, "-af", QStringLiteral("volume=%1dB,alimiter=limit=%2:level=false").arg(gain).arg(ceiling), "-c:a",
                "pcm_f32le", take.dir.filePath(QStringLiteral("ffmpeg-master.caf"))});
    });

    std::printf("%d min edited two-track project, master chain EQ + compressor + de-esser + denoiser + limiter, "
                "normalised; %u cores\n",
                take.minutes, std::thread::hardware_concurrency());
    std::printf("%-28s %8s %8s %s\n", "case", "ours s", "ffmpeg s", "ratio");
    std::printf("%-28s %8.2f %8.2f %6.2f  target ≤ %.1f s (10 s an hour): %s\n", "master mix", ours, reference,
                ours / reference, 10.0 * take.minutes / 60, ours <= 10.0 * take.minutes / 60 ? "met" : "MISSED");
    return 0;
}
