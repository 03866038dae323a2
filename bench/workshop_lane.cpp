// The audio workshop on a one-hour 48 kHz stereo float render (the music bed
// of a project, its cache file and waveform sidecar present), at 1920 × 1200:
// - opening to the first waveform drawn, at the window's own size, beside
//   AudioWaveform::build from the sidecar; target ≤ 1.2× + 16 ms; the same
//   filling the screen, for comparison;
// - frames painted and synced per second scrolling the hour at zoom 64, and
//   zooming from 1 to single samples and back by ×1.25 a frame, beside a bare
//   widget painting the same waveform path each frame; targets ≥ 60 fps and
//   ≤ 1.5× the bare frame time;
// - main-thread time of a playhead tick (position, meters, playhead line,
//   paint); target ≤ 1 ms.
//   bench_workshop_lane [minutes]   (on an X display; see workshop_lane.sh)
#include "WorkshopBench.h"
#include "app/shell/core/WindowSpecs.h"
#include "audio/workshop/AudioWorkshopView.h"
#include "audio/workshop/WorkshopTrackRow.h"
#include "audio/workshop/WorkshopWaveLane.h"
#include "audio/workshop/core/AudioWorkshopModel.h"
#include "base/Background.h"
#include "platform/media/MediaProber.h"
#include "ui/theme/Theme.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

using namespace vido;
using namespace vido::bench;

namespace {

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

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int minutes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    const double seconds = minutes * 60.0;
    WorkshopMusicBed bed;
    if (!bed.open(seconds))
        return 1;
    EditorSession& session = *bed.quiet.session;
    const AudioRenderCache::Source& source = bed.source;
    const auto& lease = bed.lease;
    AudioWaveform::build(lease);
    const double buildMs = bestOf(3, [&] { AudioWaveform::build(lease); }) * 1e3;

    media::FFmpegProber prober;
    const QSize screen(1920, 1200);
    // Opening: best of three, each view made afresh as the window makes it.
    const auto opening = [&](QSize size) {
        double best = 1e300;
        for (int run = 0; run < 3; ++run) {
            const auto start = Clock::now();
            AudioWorkshopView view(session, prober);
            view.resize(size);
            showExposed(view);
            const auto drawn = [&view] {
                const QList<WorkshopTrackRow*> rows = view.rows();
                return !rows.isEmpty() && !rows.front()->lane()->waveformLayer().isNull();
            };
            while (!drawn())
                QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
            QGuiApplication::sync();
            best = std::min(best, msSince(start));
            view.close();
            backgroundPool(BackgroundPriority::utility).waitForDone();
        }
        return best;
    };
    // "Ton-Werkstatt" opens at its own size; filling the screen is shown
    // beside it, as a fresh window's first paint grows with its area.
    const QSize windowSize = windowSpec(WindowId::audio).defaultSize.value_or(screen);
    const double openMs = opening(windowSize);
    const double openScreenMs = opening(screen);

    AudioWorkshopView view(session, prober);
    view.resize(screen);
    showExposed(view);
    while (view.rows().isEmpty() || !view.model().wave(source.key))
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    AudioWorkshopModel& model = view.model();
    WorkshopWaveLane* lane = view.rows().front()->lane();
    const WorkshopTrack track = view.rows().front()->track();
    const AudioWaveform waveform = *model.wave(source.key);

    BarePath bare;
    bare.resize(lane->size());
    showExposed(bare);

    // Scrolling the hour at zoom 64, an eighth of the visible span a frame.
    model.setZoom(64);
    std::vector<double> scrollLane, scrollBare;
    const double step = model.visibleSpan() / 8;
    for (double start = 0; start + model.visibleSpan() < seconds; start += step) {
        scrollLane.push_back(frame([&] { model.setViewStart(start); }));
        scrollBare.push_back(frame([&] {
            fillPaths(bare, lane->geometry(), model.laneTiming(track), waveform);
            bare.update();
        }));
    }

    // Zooming to single samples and back out.
    model.setZoom(1);
    std::vector<double> zoomLane, zoomBare;
    const auto zoomFrame = [&](double factor) {
        zoomLane.push_back(frame([&] { model.setZoom(model.zoom() * factor); }));
        zoomBare.push_back(frame([&] {
            fillPaths(bare, lane->geometry(), model.laneTiming(track), waveform);
            bare.update();
        }));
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
    std::printf("%-34s %6.1f ms at %dx%d, build from sidecar %6.1f ms (%.2f×; target ≤ 1.2× + 16 ms: %s)\n",
                "opening to first waveform", openMs, windowSize.width(), windowSize.height(), buildMs,
                openMs / buildMs, openMs <= 1.2 * buildMs + 16 ? "yes" : "NO");
    std::printf("%-34s %6.1f ms at %dx%d\n", "opening filling the screen", openScreenMs, screen.width(),
                screen.height());
    reportFrames("scrolling at zoom 64", scrollLane, scrollBare);
    reportFrames("zooming 1 → samples → 1", zoomLane, zoomBare);
    const double tickMs = percentile(ticks, 0.5);
    std::printf("%-34s %6.3f ms median, %6.3f ms at 95 %% (target ≤ 1 ms: %s)\n", "playhead tick", tickMs,
                percentile(ticks, 0.95), tickMs <= 1 ? "yes" : "NO");
    return 0;
}
