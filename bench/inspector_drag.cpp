// The pointer tab's slider on a one-hour project with 5,000 clicks and a
// click sound: main-thread milliseconds per delivered value (the row's write:
// one project edit and a preview refresh request), beside one copy-and-compare
// of the project; and the click track a rendered preview refresh needs for
// 10 and 60 minutes of output with 2,000 clicks, mixed anew beside handed
// out again while nothing it sounds changed, in the same run.
//
// Then the real loop, offscreen (what is timed is the player's frame, not
// its way to a screen): a session with the real preview player and the
// stage, paused, on 1920x1080 60 fps takes of 10 and 60 minutes (made by
// ffmpeg once, cached in ~/.cache/brisktallow-bench) whose project holds
// 2,000 clicks and a click sound. The pointer size row is dragged as one
// gesture (1) resting 200 ms on each value: values whose frame showed within
// their rest, a second, and (2) a value every 8 ms without rest: time from
// the release to the new frame; beside the export's render of that frame
// (plan made, then the reader seeks, decodes and composes it), in the same
// run. Targets: 5 refreshed frames/s (10 min), >= 4/s (60 min); release to
// frame <= 0.15 s + 3x the frame render.
//   bench/inspector_drag.sh   (with a sound server, as the application plays)
//   bench_inspector_drag [minutes …]   (10 and 60 unless given)
#include "BestOf.h"
#include "HourLongProject.h"
#include "QuietSession.h"
#include "composition/ClickTrackReuse.h"
#include "composition/EditorVideo.h"
#include "composition/VideoReader.h"
#include "composition/playback/EditorPlayback.h"
#include "composition/playback/MediaPlayer.h"
#include "editor/inspectors/settings/PointerSettings.h"
#include "editor/session/EditorSession.h"
#include "editor/window/EditorPreviewSettings.h"
#include "editor/window/EditorStage.h"
#include "platform/media/MediaProber.h"
#include "platform/settings/SettingsStore.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

using namespace vido;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int clickCount = 2000;
constexpr int restingValues = 15;          // 3 s at 200 ms a value
constexpr std::chrono::milliseconds rest(200);
constexpr int fastValues = 125;            // 1 s at 8 ms a value
constexpr std::chrono::milliseconds fastStep(8);
constexpr double debounceSeconds = 0.15;

CursorTiming plain(double seconds)
{
    return CursorTiming({{MediaTime::zero(), MediaTimeRange::fromSeconds(0, seconds), 1}},
                        MediaTimeRange::fromSeconds(0, seconds));
}

QList<RecordedClick> spreadClicks(double seconds, int count)
{
    QList<RecordedClick> clicks;
    for (int i = 0; i < count; ++i)
        clicks.append({seconds * (i + 0.5) / count, 0.5, 0.5, std::nullopt});
    return clicks;
}

InspectorSetting pointerSize()
{
    for (const InspectorSetting& setting : pointerMotionSettings())
        if (setting.shape.identifier == QLatin1String("pointer.size"))
            return setting;
    return {};
}

// The slider row on the hour project, and the click track alone.
void measureWrites()
{
    EditingProject project = bench::hourLongProject();
    PointerStyle style;
    style.clickSound = PointerStyle::ClickSound::soft;
    project.pointerStyle = style;

    bench::QuietSession quiet;
    EditorSession& session = *quiet.session;
    quiet.open(project, 3600);

    const int runs = 31;
    bool same = false;
    const double copy = medianMs(runs, [&](int i) {
        EditingProject changed = session.project();
        changed.pointerStyle->size = 1 + i * 0.01;
        same = changed == session.project();
    });
    (void)same;
    const InspectorSetting size = pointerSize();
    const double perValue = medianMs(runs, [&](int i) { size.write(session, 1.0 + i * 0.05); });

    std::printf("stored size %.2f, undo steps %lld\n", session.project().pointerStyle->size,
                static_cast<long long>(session.undoStack().size()));
    std::printf("clicks %lld, input events %lld\n", static_cast<long long>(project.clicks.size()),
                static_cast<long long>(project.input->events.size()));
    std::printf("%-44s %8.3f ms  (reference)\n", "copy and compare of the project", copy);
    std::printf("%-44s %8.3f ms  %6.1f× copy  at most 4 ms: %s\n", "pointer size slider, one value", perValue,
                perValue / copy, perValue <= 4 ? "yes" : "no");

    for (const double minutes : {10.0, 60.0}) {
        const double seconds = minutes * 60;
        const QList<RecordedClick> clicks = spreadClicks(seconds, clickCount);
        const CursorTiming timing = plain(seconds);
        const double fresh = medianMs(3, [&](int) {
            CursorAudio::renderClickTrack(*style.clickSound, style, clicks, timing, 1.0 / 60);
        });
        const auto held = CursorAudio::reusableClickTrack(*style.clickSound, style, clicks, timing, 1.0 / 60);
        PointerStyle resized = style;
        const double reused = medianMs(runs, [&](int i) {
            resized.size = 1 + i * 0.01;
            CursorAudio::reusableClickTrack(*resized.clickSound, resized, clicks, timing, 1.0 / 60);
        });
        std::printf("click track, %2.0f min output: mixed anew %9.1f ms, reused %7.3f ms (%.0f× faster)\n", minutes,
                    fresh, reused, fresh / std::max(reused, 1e-6));
    }
}

// The mostly still 1920x1080 60 fps take of that many minutes, made once.
std::optional<QString> cachedTake(int minutes)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
                         + QStringLiteral("/brisktallow-bench");
    const QString path = folder + QStringLiteral("/still-1080p60-%1min.mp4").arg(minutes);
    if (QFileInfo(path).size() > 0)
        return path;
    QDir().mkpath(folder);
    std::fprintf(stderr, "Generating a %d min 1920x1080 60 fps take (once) …\n", minutes);
    const QString part = path + QStringLiteral(".part.mp4");
    const int exit = QProcess::execute(
        "ffmpeg", {"-v", "error", "-y", "-nostdin", "-f", "lavfi", "-i",
                   QStringLiteral("color=c=gray:size=1920x1080:rate=60:duration=%1").arg(minutes * 60), "-c:v",
                   "libx264", "-preset", "ultrafast", "-g", "120", "-pix_fmt", "yuv420p", "-threads", "2", part});
    if (exit != 0 || !QFile::rename(part, path))
        return std::nullopt;
    return path;
}

// A pointer wandering slowly over the screen, sampled at 60 Hz, with the
// clicks spread over the take where it is.
EditingProject withPointerAndClicks(EditingProject project, double seconds)
{
    const auto at = [](double t) { return QPointF(0.5 + 0.3 * std::sin(t / 7), 0.5 + 0.25 * std::sin(t / 11)); };
    QList<PointerSample> pointer;
    pointer.reserve(qsizetype(seconds * 60) + 1);
    for (int i = 0; i <= int(seconds * 60); ++i) {
        PointerSample sample;
        sample.seconds = i / 60.0;
        sample.x = at(sample.seconds).x();
        sample.y = at(sample.seconds).y();
        pointer.append(sample);
    }
    project.pointer = pointer;
    project.clicks.clear();
    for (int i = 0; i < clickCount; ++i) {
        const double t = seconds * (i + 0.5) / clickCount;
        project.clicks.append({t, at(t).x(), at(t).y(), std::nullopt});
    }
    PointerStyle style;
    style.clickSound = PointerStyle::ClickSound::soft;
    project.pointerStyle = style;
    return project;
}

// The export's render of the frame at `seconds`: a new reader seeks,
// decodes and composes it; then the same frame composed again on the warm
// reader. Milliseconds, medians of three.
std::pair<double, double> exportFrameRender(const QString& movie, const EditingProject& project,
                                            const VideoExportSettings& settings, double duration, double seconds)
{
    const media::FFmpegProber prober;
    const MediaAsset source = EditorVideo::makeSourceComposition(movie, project, prober);
    const EditorVideo::RenderPlan plan = EditorVideo::makeRenderPlan(
        source, project, MediaTimeRange::fromSeconds(0, duration), settings, {.alwaysCompose = true});
    const MediaTime t = MediaTime::fromSeconds(seconds);
    std::vector<double> cold;
    std::vector<double> warm;
    for (int run = 0; run < 3; ++run) {
        VideoReader reader(plan);
        auto start = Clock::now();
        reader.frameAt(t);
        cold.push_back(msSince(start));
        start = Clock::now();
        reader.frameAt(t);
        warm.push_back(msSince(start));
    }
    return {percentile(cold, 0.5), percentile(warm, 0.5)};
}

// The longest the event loop was busy in one go in `runUntil`, since reset.
double longestStall = 0;

// Runs the event loop until `done` holds or the time comes; whether it held.
bool runUntil(Clock::time_point end, const std::function<bool()>& done = [] { return false; })
{
    while (!done()) {
        if (Clock::now() >= end)
            return false;
        const auto start = Clock::now();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        longestStall = std::max(longestStall, msSince(start));
    }
    return true;
}

struct Shown {
    std::vector<Clock::time_point> at; // every imageChanged
    int after(Clock::time_point from, Clock::time_point to) const
    {
        return int(std::count_if(at.begin(), at.end(), [&](auto t) { return t >= from && t < to; }));
    }
    std::optional<Clock::time_point> firstAfter(Clock::time_point from) const
    {
        const auto it = std::find_if(at.begin(), at.end(), [&](auto t) { return t >= from; });
        return it == at.end() ? std::nullopt : std::optional(*it);
    }
};

// Whether the preview plays sound: each new item then opens its sound too.
bool withSound(EditorSession& session)
{
    const auto* player = dynamic_cast<const MediaPlayer*>(session.player());
    return player && player->hasSound();
}

// The real loop on one take; false when it could not run.
bool measureRealLoop(int minutes, const QString& take)
{
    const double duration = minutes * 60.0;
    const double position = duration / 2 + 0.25;
    QTemporaryDir dir;
    const QString package = dir.filePath(QStringLiteral("Zeiger.btlive"));
    QDir().mkpath(package);
    const QString movie = package + QStringLiteral("/recording.mp4");
    if (!QFile::link(take, movie))
        return false;

    SettingsStore settings(dir.filePath(QStringLiteral("settings.json")));
    EditorSessionServices services;
    services.settings = &settings;
    EditorPlayback* playback = nullptr;
    services.player = [&playback](PlaybackHost& host) -> std::unique_ptr<SessionPlayback> {
        auto made = std::make_unique<EditorPlayback>(host);
        playback = made.get();
        return made;
    };
    EditorSession session(services);
    EditorPreviewSettings preview(settings, session);
    bool opened = false;
    [](EditorSession& s, QString url, bool& done) -> QCoro::Task<> {
        co_await s.open(url);
        done = true;
    }(session, movie, opened);
    if (!runUntil(Clock::now() + std::chrono::minutes(2), [&] { return opened; }) || !session.player()) {
        std::fprintf(stderr, "the %d min take did not open\n", minutes);
        return false;
    }

    EditorStage stage(session, preview, EditorViewParts{}, false);
    stage.resize(1600, 1000);
    stage.show();
    Shown shown;
    QObject::connect(session.player(), &PreviewPlayer::imageChanged, &stage,
                     [&shown] { shown.at.push_back(Clock::now()); });

    // The project, a rendered preview of it, paused at the middle.
    session.setProject(withPointerAndClicks(session.project(), duration));
    // The recorded pointer and clicks came in with the project: nothing edited asks for the render.
    session.refreshPreview();
    session.seek(position);
    // The rendered item on show, and nothing shown for a second since.
    const auto quiet = [&] {
        return playback && playback->previewTiming() && !shown.at.empty() && msSince(shown.at.back()) > 1000;
    };
    if (!runUntil(Clock::now() + std::chrono::minutes(2), quiet) || session.playing()) {
        std::fprintf(stderr, "no frame of the %d min take on the stage\n", minutes);
        return false;
    }

    const auto [frameRender, composeAlone] = exportFrameRender(movie, session.variantProject(),
                                                               session.variantExportSettings(), duration, position);

    const InspectorSetting size = pointerSize();
    // (1) Resting 200 ms on each value.
    std::vector<double> writes;
    std::vector<double> latencies; // value to its frame, when it showed in its rest
    int valuesShown = 0;
    session.setEffectGestureActive(true);
    longestStall = 0;
    const auto restingStart = Clock::now();
    for (int i = 0; i < restingValues; ++i) {
        const auto due = restingStart + i * rest;
        runUntil(due);
        const auto wrote = Clock::now();
        size.write(session, 1.2 + 0.1 * (i + 1));
        writes.push_back(msSince(wrote));
        runUntil(due + rest);
        // No refresh shows before the debounce (a coarse timer fires at most 5 % early): a frame
        // sooner is the last value's, late.
        const auto earliest = wrote + std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(0.9 * debounceSeconds));
        if (const auto first = shown.firstAfter(earliest); first && *first < due + rest) {
            ++valuesShown;
            latencies.push_back(std::chrono::duration<double, std::milli>(*first - wrote).count());
        }
    }
    const auto restingEnd = restingStart + restingValues * rest;
    session.setEffectGestureActive(false);
    const int refreshed = shown.after(restingStart, restingEnd);
    runUntil(Clock::now() + std::chrono::milliseconds(1500));

    // (2) A value every 8 ms, then the release.
    session.setEffectGestureActive(true);
    const auto fastStart = Clock::now();
    for (int i = 0; i < fastValues; ++i) {
        runUntil(fastStart + i * fastStep);
        const auto wrote = Clock::now();
        size.write(session, 1.0 + 0.01 * i);
        writes.push_back(msSince(wrote));
    }
    session.setEffectGestureActive(false);
    const auto released = Clock::now();
    runUntil(released + std::chrono::seconds(10), [&] { return shown.firstAfter(released).has_value(); });
    const double stall = longestStall;
    const std::optional<Clock::time_point> newFrame = shown.firstAfter(released);
    const double releaseMs =
        newFrame ? std::chrono::duration<double, std::milli>(*newFrame - released).count() : -1;
    runUntil(Clock::now() + std::chrono::milliseconds(500));

    // A frame counts for the value it shows: one still on its way when the next value came does not.
    const double perSecond = valuesShown / std::chrono::duration<double>(restingEnd - restingStart).count();
    const double latency = percentile(latencies, 0.5);
    const double releaseTarget = debounceSeconds * 1000 + 3 * frameRender;
    const double rateTarget = minutes <= 10 ? 5 : 4;
    std::printf("\n%d min take, 1920x1080 60 fps, %d clicks, click sound; stage offscreen, paused at %.2f s; "
                "player %s sound\n",
                minutes, clickCount, position, withSound(session) ? "with" : "without");
    std::printf("  %-52s %8.1f ms  (reference)\n", "export render of the frame (seek, decode, compose)", frameRender);
    std::printf("  %-52s %8.1f ms\n", "  of which composing again on the warm reader", composeAlone);
    std::printf("  %-52s %8.3f ms  p99 %.3f ms  at most 4 ms: %s\n", "slider value, main thread (real player)",
                percentile(writes, 0.5), percentile(writes, 0.99), percentile(writes, 0.99) <= 4 ? "yes" : "no");
    std::printf("  %-52s %8.1f ms  (refreshes installing their items included)\n",
                "longest event-loop stall during the drags", stall);
    std::printf("  resting drag, %d values 200 ms apart: %d of %d values shown within their rest (%.2f/s), %d "
                "frames in all",
                restingValues, valuesShown, restingValues, perSecond, refreshed);
    if (!latencies.empty())
        std::printf("; value to frame median %.0f ms = debounce + %.0f ms (%.2f× the frame render)", latency,
                    latency - debounceSeconds * 1000, (latency - debounceSeconds * 1000) / frameRender);
    std::printf("\n");
    std::printf("  fast drag, %d values 8 ms apart: release to new frame %.0f ms (%.2f× the frame render)\n",
                fastValues, releaseMs, releaseMs / frameRender);
    std::printf("  target: %s%.0f refreshed frames/s: %s; release to frame <= 150 ms + 3× render (%.0f ms): %s\n",
                minutes <= 10 ? "" : ">= ", rateTarget, perSecond >= rateTarget - 0.01 ? "yes" : "no", releaseTarget,
                releaseMs >= 0 && releaseMs <= releaseTarget ? "yes" : "no");
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QList<int> takes;
    for (int i = 1; i < argc; ++i)
        takes.append(std::atoi(argv[i]));
    if (takes.isEmpty())
        takes = {10, 60};
    measureWrites();
    std::printf("\n%d cores\n", QThread::idealThreadCount());
    for (const int minutes : takes) {
        const std::optional<QString> take = cachedTake(minutes);
        if (!take || !measureRealLoop(minutes, *take)) {
            std::fprintf(stderr, "the %d min real loop could not run\n", minutes);
            return 1;
        }
    }
    return 0;
}
