// A music import on a long two-track take: from the panel's answer to the
// stored music bed, beside ffmpeg decoding the take's first audio track plus
// a cp of the music file in the same run, and the longest stall of the
// event loop meanwhile, beside the same loop idle for as long. Then the
// audio tab's "Lautstärke" slider dragged three times over 30 values on the
// same take in a session with the real preview player: main-thread time per
// value, the track's renders during each drag and after each release, and
// from the release until the player holds the item that sounds the new level
// (paused, it plays that item from there on), beside the cache's plain
// render of that track in the same run.
// Usage: bench_music_import [minutes of take, 60] (offscreen unless QT_QPA_PLATFORM is set).
#include "BestOf.h"
#include "audio/engine/cache/AudioRenderEntry.h"
#include "audio/engine/mix/AudioEngineServices.h"
#include "audio/session/MusicFacet.h"
#include "audio/session/PreviewAudioPart.h"
#include "audio/workshop/edits/AudioFacet.h"
#include "composition/AudioReader.h"
#include "composition/playback/EditorPlayback.h"
#include "editor/inspectors/AudioInspector.h"
#include "editor/inspectors/AudioTrackPanel.h"
#include "editor/session/EditorSession.h"
#include "model/ProjectPackage.h"
#include "ui/kit/DoubleSlider.h"
#include "ui/kit/InspectorForm.h"
#include "ui/kit/SliderRow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>

using namespace vido;

namespace {

bool run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool ffmpeg(const QStringList& arguments)
{
    return run(QStringLiteral("ffmpeg"), QStringList{"-nostdin", "-loglevel", "error", "-y"} + arguments);
}

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Runs the event loop until `done` holds or `seconds` pass; whether it held.
template <class F> bool waitFor(F done, double seconds)
{
    const auto start = Clock::now();
    while (!done()) {
        if (millisecondsSince(start) > seconds * 1000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The cache files of track 0 and the scratch files of renders under way.
struct CacheFiles {
    QSet<QString> track;
    qsizetype scratch = 0;

    // Renders seen since `earlier`: the cache keeps one file per track, so
    // a finished render shows as a new name, one under way as a scratch file.
    int rendersSince(const CacheFiles& earlier) const { return int((track - earlier.track).size() + scratch); }
};

CacheFiles cacheFiles(const QString& folder)
{
    const QDir dir(folder);
    const QStringList track = dir.entryList({QStringLiteral("recording-0-*.caf")}, QDir::Files);
    return {QSet<QString>(track.begin(), track.end()),
            dir.entryList({QStringLiteral(".*.caf")}, QDir::Files | QDir::Hidden).size()};
}

// The amplitude of the `hertz` tone over the first second of the item's
// sound (Goertzel on the left channel), read as the player reads it.
double toneAmplitude(const PlayerItem& item, double hertz)
{
    const MediaAsset& asset = item.asset();
    AudioReader reader({asset, {MediaTime::zero(), asset.duration()}, {}, nullptr},
                       {.realTime = true, .mix = item.audioMix()});
    const int frames = 48000;
    const std::vector<float> sound = reader.read(0, frames);
    const double coefficient = 2 * std::cos(2 * std::numbers::pi * hertz / frames);
    double s1 = 0;
    double s2 = 0;
    for (int i = 0; i < frames; ++i) {
        const double s0 = sound[size_t(i) * 2] + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return 2 * std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - coefficient * s1 * s2)) / frames;
}

void sendMouse(QWidget* widget, QEvent::Type type, QPoint point, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, point, widget->mapToGlobal(point), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// One drag of the slider and what followed its release.
struct Drag {
    std::vector<double> perValue; // ms of main-thread work per value
    int rendersDuring = 0;
    bool refreshDuring = false;
    int rendersAfter = 0;
    int items = 0; // the player took after the release
    double heard = 0; // ms from the release to the last of them
    bool settled = false;
};

// The volume drags; false when the session or the slider did not come up.
// The audio engine as the application installs it.
MediaServices engine()
{
    MediaServices services;
    installAudioEngineServices(services);
    return services;
}

bool volumeDrag(const QString& take, const QString& folder)
{
    // A package of its own that holds the same take: no music bed, a cold cache.
    const QString package = folder + QStringLiteral("/Lautstaerke.btlive");
    QDir().mkpath(package);
    const QString movie = ProjectPackage::recordingURLInPackage(package);
    if (!QFile::link(take, movie))
        return false;
    const QString cache = AudioRenderCache::folderURL(movie);

    EditorPlayback* playback = nullptr;
    EditorSessionServices services;
    services.media = engine();
    services.player = [&](PlaybackHost& host) -> std::unique_ptr<SessionPlayback> {
        auto made = std::make_unique<EditorPlayback>(host, services.media);
        playback = made.get();
        return made;
    };
    EditorSession session(services);
    const PreviewAudioPart& audio = AudioFacet(session).previewAudio();
    QCoro::waitFor(session.open(package));
    const auto settled = [&] {
        return playback && playback->previewTask().finished() && !audio.audioRenderProgress() && !session.busy();
    };
    if (!playback || !session.player()->currentItem() || !waitFor(settled, 120)) {
        std::printf("the take did not open with the player: %s\n", qPrintable(session.status()));
        return false;
    }
    PreviewPlayer& player = *session.player();
    const double before = toneAmplitude(*player.currentItem(), 300);

    AudioInspector view(session);
    view.resize(312, 900);
    view.show();
    QCoreApplication::processEvents();
    auto* row = static_cast<SliderRow*>(view.trackPanels().value(0)->volumeForm()->control(0));
    QWidget* slider = row ? static_cast<QWidget*>(row->slider()) : nullptr;
    if (!slider) {
        std::printf("no volume slider\n");
        return false;
    }

    // Every item the player takes, with its time.
    std::vector<std::pair<PlayerItem*, Clock::time_point>> items;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        PlayerItem* item = player.currentItem().get();
        if (items.empty() || items.back().first != item)
            items.emplace_back(item, Clock::now());
    });
    watch.start();

    // A mouse at 60 Hz: per value the move's handling and the events it
    // leaves behind, then the rest of the 16 ms idle.
    const int values = 30;
    const int y = slider->height() / 2;
    const auto at = [&](double f) { return QPoint(int(8 + f * (slider->width() - 16)), y); };
    const auto drag = [&](double from, double to) {
        Drag result;
        const CacheFiles start = cacheFiles(cache);
        sendMouse(slider, QEvent::MouseButtonPress, at(from), Qt::LeftButton);
        for (int i = 1; i <= values; ++i) {
            const auto frame = Clock::now();
            sendMouse(slider, QEvent::MouseMove, at(from + (to - from) * i / values), Qt::LeftButton);
            QCoreApplication::processEvents();
            result.perValue.push_back(millisecondsSince(frame));
            while (millisecondsSince(frame) < 16)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            result.rendersDuring = std::max(result.rendersDuring, cacheFiles(cache).rendersSince(start));
            result.refreshDuring = result.refreshDuring || audio.audioRenderProgress().has_value();
        }
        const size_t itemsAtRelease = items.size();
        const auto released = Clock::now();
        sendMouse(slider, QEvent::MouseButtonRelease, at(to), Qt::NoButton);
        result.settled = waitFor([&] { return items.size() > itemsAtRelease && settled(); }, 600);
        // Any further refresh would have started by now.
        waitFor([] { return false; }, 0.5);
        result.heard = std::chrono::duration<double, std::milli>(items.back().second - released).count();
        result.items = int(items.size() - itemsAtRelease);
        result.rendersAfter = cacheFiles(cache).rendersSince(start);
        return result;
    };
    // 100 % to 200 %, back to 150 %, then to 120 %: a new level each time.
    const Drag drags[] = {drag(0.5, 1), drag(1, 0.75), drag(0.75, 0.6)};
    watch.stop();
    const double after = toneAmplitude(*player.currentItem(), 300);
    const double gain = AudioFacet(session).trackSettings(0).volume;

    // The cache's plain render of the same track at levels not used yet.
    AudioTrackEdits plain = session.project().trackEdits(AudioEdits::recordingTrackKey(0));
    plain.gain = 0.8;
    const double reference = bestOf(3, [&] {
        plain.gain -= 0.1;
        AudioRenderCache::render({movie, 0, AudioEdits::recordingTrackKey(0)}, plain, movie, [](double) {});
    }) * 1000;

    std::vector<double> perValue;
    int rendersDuring = 0;
    bool refreshDuring = false;
    bool oneRenderEach = true;
    bool allSettled = true;
    double heard = 1e300;
    for (const Drag& d : drags) {
        perValue.insert(perValue.end(), d.perValue.begin(), d.perValue.end());
        rendersDuring = std::max(rendersDuring, d.rendersDuring);
        refreshDuring = refreshDuring || d.refreshDuring;
        oneRenderEach = oneRenderEach && d.rendersAfter == 1;
        allSettled = allSettled && d.settled;
        heard = std::min(heard, d.heard);
    }
    const double median = percentile(perValue, 0.5);
    const double ratio = heard / reference;
    std::printf("volume drags, 3 × %d values, gain now %.2f, undo steps %lld\n", values, gain,
                static_cast<long long>(session.undoStack().size()));
    std::printf("main thread per value, median  %9.2f ms   target <= 4: %s\n", median, median <= 4 ? "yes" : "no");
    std::printf("main thread per value, max     %9.2f ms\n", percentile(perValue, 1));
    std::printf("track renders during a drag    %9d      target 0: %s%s\n", rendersDuring,
                rendersDuring == 0 ? "yes" : "no", refreshDuring ? " (a refresh started)" : "");
    std::printf("track renders after releases   %3d %3d %3d      target 1 each: %s\n", drags[0].rendersAfter,
                drags[1].rendersAfter, drags[2].rendersAfter, oneRenderEach ? "yes" : "no");
    std::printf("release to new level in player %9.1f ms   (best of %.0f, %.0f, %.0f; items taken %d %d %d)%s\n", heard,
                drags[0].heard, drags[1].heard, drags[2].heard, drags[0].items, drags[1].items, drags[2].items,
                allSettled ? "" : " (one never settled)");
    std::printf("cache's plain render (ref.)    %9.1f ms   (best of 3)\n", reference);
    std::printf("ratio                          %9.2f   target <= 1.1: %s\n", ratio,
                allSettled && ratio <= 1.1 ? "yes" : "no");
    std::printf("300 Hz tone in the preview     %+9.2f dB  (the gain asks %+.2f dB)\n", 20 * std::log10(after / before),
                20 * std::log10(gain));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int minutes = argc > 1 ? std::max(1, atoi(argv[1])) : 60;
    QTemporaryDir dir;
    const QString package = dir.filePath(QStringLiteral("Lang.btlive"));
    QDir().mkpath(package);
    const QString take = ProjectPackage::recordingURLInPackage(package);
    const QString song = dir.filePath(QStringLiteral("Lied.mp3"));
    const QString seconds = QString::number(minutes * 60);
    std::printf("making a %d-minute two-track take and a 5-minute MP3 …\n", minutes);
    if (!ffmpeg({"-f", "lavfi", "-i", "color=gray:s=64x36:r=1:d=" + seconds, "-f", "lavfi", "-i",
                 "aevalsrc='0.5*sin(2*PI*300*t)*lt(mod(t,4),2.5)':s=48000:d=" + seconds, "-f", "lavfi", "-i",
                 "sine=frequency=500:sample_rate=48000:duration=" + seconds, "-map", "0", "-map", "1", "-map", "2",
                 "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac", "-b:a", "96k", take})
        || !ffmpeg({"-f", "lavfi", "-i", "sine=frequency=660:sample_rate=44100:duration=300", "-ac", "2", "-c:a",
                    "libmp3lame", "-b:a", "320k", song})) {
        std::printf("ffmpeg failed\n");
        return 1;
    }

    EditorSessionServices services;
    services.media = engine();
    services.openAudioPanel = [song]() -> QCoro::Task<std::optional<QString>> { co_return song; };
    EditorSession session(services);
    QCoro::waitFor(session.open(package));
    if (session.audioTrackCount() != 2) {
        std::printf("the take did not open\n");
        return 1;
    }

    // The longest gap between two turns of the event loop while the import runs.
    qint64 longestStall = 0;
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestStall = std::max(longestStall, sinceTick.restart());
    });
    QElapsedTimer timer;
    timer.start();
    sinceTick.start();
    ticker.start();
    QCoro::waitFor(MusicFacet(session).importMusic());
    const double ours = timer.nsecsElapsed() / 1e6;
    ticker.stop();
    if (!session.project().music) {
        std::printf("the import failed: %s\n", qPrintable(session.status()));
        return 1;
    }

    // The same loop idle for as long: what the machine's load alone costs.
    const qint64 importStall = longestStall;
    longestStall = 0;
    sinceTick.restart();
    ticker.start();
    QTimer::singleShot(int(ours), &app, &QCoreApplication::quit);
    app.exec();
    ticker.stop();
    const qint64 idleStall = longestStall;

    timer.restart();
    const bool decoded = run(QStringLiteral("ffmpeg"), {"-nostdin", "-loglevel", "error", "-i", take, "-map", "0:a:0",
                                                        "-f", "null", "-"});
    const bool copied = run(QStringLiteral("cp"), {song, dir.filePath(QStringLiteral("kopie.mp3"))});
    const double reference = timer.nsecsElapsed() / 1e6;
    if (!decoded || !copied) {
        std::printf("the reference failed\n");
        return 1;
    }

    const double ratio = ours / reference;
    std::printf("panel answer to stored music   %9.1f ms\n", ours);
    std::printf("ffmpeg track 0 + cp (ref.)     %9.1f ms\n", reference);
    std::printf("ratio                          %9.2f   target <= 1.2: %s\n", ratio, ratio <= 1.2 ? "yes" : "no");
    std::printf("longest event-loop stall       %9lld ms   target <= 16: %s\n", static_cast<long long>(importStall),
                importStall <= 16 ? "yes" : "no");
    std::printf("the same loop idle (ref.)      %9lld ms\n", static_cast<long long>(idleStall));
    return volumeDrag(take, dir.path()) ? 0 : 1;
}
