// The audio workshop on a one-hour 48 kHz stereo float render (the music bed
// of a project, its cache file and waveform sidecar present), at 1920 × 1200:
// - opening to the first waveform drawn, beside AudioWaveform::build from the
//   sidecar; target ≤ 1.2× + 16 ms;
// - frames painted and synced per second scrolling the hour at zoom 64, and
//   zooming from 1 to single samples and back by ×1.25 a frame, beside a bare
//   widget painting the same waveform path each frame; targets ≥ 60 fps and
//   ≤ 1.5× the bare frame time;
// - main-thread time of a playhead tick (position, meters, playhead line,
//   paint); target ≤ 1 ms.
//   bench_workshop_lane [minutes]   (on an X display; see workshop_lane.sh)
#include "BestOf.h"
#include "HourOfAudio.h"
#include "QuietSession.h"
#include "audio/engine/cache/AudioWaveform.h"
#include "audio/workshop/AudioWorkshopView.h"
#include "audio/workshop/WorkshopTrackRow.h"
#include "audio/workshop/WorkshopWaveLane.h"
#include "audio/workshop/core/AudioWorkshopModel.h"
#include "base/Background.h"
#include "platform/media/MediaProber.h"
#include "ui/theme/Theme.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <QWindow>
#include <chrono>
#include <cmath>
#include <cstdio>

using namespace vido;

namespace {

using Clock = std::chrono::steady_clock;

void waitExposed(QWidget& widget)
{
    widget.show();
    while (!widget.windowHandle() || !widget.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// One frame: the change, then the window painted and the display caught up.
double frame(QWidget& window, const std::function<void()>& change)
{
    const auto start = Clock::now();
    change();
    window.repaint();
    QGuiApplication::sync();
    return msSince(start);
}

// The same waveform path, painted straight away.
class BarePath : public QWidget {
public:
    QPainterPath peaks;
    QPainterPath rms;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), Theme::background);
        QColor faint = Theme::success;
        faint.setAlphaF(0.38f);
        painter.setPen(QPen(faint, 1));
        painter.drawPath(peaks);
        painter.setPen(QPen(Theme::success, 1));
        painter.drawPath(rms);
    }
};

void fillPaths(BarePath& bare, const WaveLaneGeometry& lane, const AudioWorkshopTiming& timing,
               const AudioWaveform& waveform)
{
    bare.peaks.clear();
    bare.rms.clear();
    const double mid = lane.height / 2;
    for (const WaveLaneGeometry::Column& column : lane.picture(timing, waveform, nullptr).columns) {
        bare.peaks.moveTo(column.x, mid - mid * column.peak);
        bare.peaks.lineTo(column.x, mid + mid * column.peak);
        bare.rms.moveTo(column.x, mid - mid * column.rms);
        bare.rms.lineTo(column.x, mid + mid * column.rms);
    }
}

void report(const char* what, const std::vector<double>& lane, const std::vector<double>& bare)
{
    const double laneMs = percentile(lane, 0.5);
    const double bareMs = percentile(bare, 0.5);
    const double fps = 1000 / laneMs;
    std::printf("%-34s %6.2f ms a frame (%5.0f fps; target ≥ 60: %s), bare %6.2f ms (%.2f×; target ≤ 1.5×: %s)\n",
                what, laneMs, fps, fps >= 60 ? "yes" : "NO", bareMs, laneMs / bareMs,
                laneMs <= 1.5 * bareMs ? "yes" : "NO");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int minutes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    const double seconds = minutes * 60.0;
    QTemporaryDir folder(QCoreApplication::applicationDirPath() + "/bench-workshop-lane-XXXXXX");
    const QString movie = folder.filePath("recording.mp4");
    const QString music = folder.filePath("music-bench.caf");
    bench::writeNoiseCaf(music, int64_t(seconds * 48000));

    bench::QuietSession quiet;
    EditorSession& session = *quiet.session;
    session.setUrl(movie);
    EditingProject project;
    BackgroundMusic bed;
    bed.filename = QStringLiteral("music-bench.caf");
    project.music = bed;
    quiet.open(project, seconds);

    // The render in the cache is the file itself; its sidecar is written once.
    const AudioRenderCache::Source source{music, 0, AudioEdits::musicTrackKey()};
    AudioTrackEdits edits = session.project().trackEdits(source.key);
    edits.syncMilliseconds.reset();
    const QString render = AudioRenderCache::fileURL(source, edits, movie);
    QDir().mkpath(QFileInfo(render).path());
    if (!QFile::link(music, render)) {
        std::printf("cannot link the render\n");
        return 1;
    }
    const auto lease = std::make_shared<const AudioCacheResidency::Lease>(render, source.key, !edits.hasChanges());
    AudioWaveform::build(lease);
    const double buildMs = bestOf(3, [&] { AudioWaveform::build(lease); }) * 1e3;

    media::FFmpegProber prober;
    const QSize screen(1920, 1200);
    double openMs = 1e300;
    for (int run = 0; run < 3; ++run) {
        const auto start = Clock::now();
        AudioWorkshopView view(session, prober);
        view.resize(screen);
        waitExposed(view);
        const auto drawn = [&view] {
            const QList<WorkshopTrackRow*> rows = view.rows();
            return !rows.isEmpty() && !rows.front()->lane()->waveformLayer().isNull();
        };
        while (!drawn())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        QGuiApplication::sync();
        openMs = std::min(openMs, msSince(start));
        view.close();
        backgroundPool(BackgroundPriority::utility).waitForDone();
    }

    AudioWorkshopView view(session, prober);
    view.resize(screen);
    waitExposed(view);
    while (view.rows().isEmpty() || !view.model().wave(source.key))
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    AudioWorkshopModel& model = view.model();
    WorkshopWaveLane* lane = view.rows().front()->lane();
    const WorkshopTrack track = view.rows().front()->track();
    const AudioWaveform waveform = *model.wave(source.key);

    BarePath bare;
    bare.resize(lane->size());
    waitExposed(bare);

    // Scrolling the hour at zoom 64, an eighth of the visible span a frame.
    model.setZoom(64);
    std::vector<double> scrollLane, scrollBare;
    const double step = model.visibleSpan() / 8;
    for (double start = 0; start + model.visibleSpan() < seconds; start += step) {
        scrollLane.push_back(frame(view, [&] { model.setViewStart(start); }));
        scrollBare.push_back(frame(bare, [&] { fillPaths(bare, lane->geometry(), model.laneTiming(track), waveform); }));
    }

    // Zooming to single samples and back out.
    model.setZoom(1);
    std::vector<double> zoomLane, zoomBare;
    const auto zoomFrame = [&](double factor) {
        zoomLane.push_back(frame(view, [&] { model.setZoom(model.zoom() * factor); }));
        zoomBare.push_back(frame(bare, [&] { fillPaths(bare, lane->geometry(), model.laneTiming(track), waveform); }));
    };
    while (model.zoom() < seconds * 160)
        zoomFrame(1.25);
    while (model.zoom() > 1)
        zoomFrame(0.8);

    // Playhead ticks of 1/60 s at zoom 1.
    std::vector<double> ticks;
    for (int i = 0; i < 600; ++i) {
        const auto start = Clock::now();
        session.setPosition(100 + i / 60.0);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        ticks.push_back(msSince(start));
    }

    std::printf("audio workshop lane on %d min of 48 kHz stereo float, %dx%d\n", minutes, screen.width(),
                screen.height());
    std::printf("%-34s %6.1f ms, build from sidecar %6.1f ms (%.2f×; target ≤ 1.2× + 16 ms: %s)\n",
                "opening to first waveform", openMs, buildMs, openMs / buildMs,
                openMs <= 1.2 * buildMs + 16 ? "yes" : "NO");
    report("scrolling at zoom 64", scrollLane, scrollBare);
    report("zooming 1 → samples → 1", zoomLane, zoomBare);
    const double tickMs = percentile(ticks, 0.5);
    std::printf("%-34s %6.3f ms median, %6.3f ms at 95 %% (target ≤ 1 ms: %s)\n", "playhead tick", tickMs,
                percentile(ticks, 0.95), tickMs <= 1 ? "yes" : "NO");
    return 0;
}
