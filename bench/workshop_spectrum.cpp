// The workshop's spectrogram on a ten-minute 48 kHz stereo float render (the
// music bed of a project), at 1920 × 1200:
// - the cold spectrogram (computed, sidecar written) beside a plain read of
//   the file in the same run; target ≤ 3×;
// - the lane switched to "Spektrogramm" until its first raster is painted,
//   beside loading the sidecar and painting the raster alone; target ≤ 1.2×
//   + 16 ms;
// - one raster of 1600 columns; target ≤ 3 ms;
// - frames painted and synced scrolling at zoom 16 and zooming in and out by
//   ×1.25 a frame with the spectrogram shown, beside a bare widget stretching
//   a prepared 1600 × 96 image; targets ≥ 60 fps and ≤ 1.5× its frame time.
//   bench_workshop_spectrum [minutes]   (on an X display; see workshop_spectrum.sh)
#include "WorkshopBench.h"
#include "audio/engine/dsp/AudioSpectrogram.h"
#include "audio/workshop/AudioWorkshopView.h"
#include "audio/workshop/WorkshopSpectrumView.h"
#include "audio/workshop/WorkshopTrackRow.h"
#include "audio/workshop/WorkshopWaveLane.h"
#include "audio/workshop/core/AudioWorkshopModel.h"
#include "base/Background.h"
#include "platform/media/MediaProber.h"
#include "render/raster/QImageConversion.h"
#include "ui/theme/Theme.h"

#include <QPainter>

using namespace vido;
using namespace vido::bench;

namespace {

// A prepared raster stretched over the widget, as the lane shows it.
class BareRaster : public QWidget {
public:
    QImage image;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Theme::background);
        painter.drawImage(QRectF(rect()), image);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int minutes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const double seconds = minutes * 60.0;
    WorkshopMusicBed bed;
    if (!bed.open(seconds))
        return 1;
    EditorSession& session = *bed.quiet.session;
    AudioWaveform::build(bed.lease);

    const QString sidecar = AudioSpectrogram::sidecarPath(bed.render);
    double coldMs = 1e300;
    double readMs = 1e300;
    for (int run = 0; run < 3; ++run) {
        QFile::remove(sidecar);
        coldMs = std::min(coldMs, bestOf(1, [&] { AudioSpectrogram::load(bed.render); }) * 1e3);
        readMs = std::min(readMs, bestOf(1, [&] {
                              QFile file(bed.render);
                              file.open(QIODevice::ReadOnly);
                              while (!file.read(1 << 20).isEmpty()) { }
                          }) * 1e3);
    }

    media::FFmpegProber prober;
    const QSize screen(1920, 1200);
    AudioWorkshopView view(session, prober);
    view.resize(screen);
    showExposed(view);
    while (view.rows().isEmpty() || !view.model().wave(bed.source.key))
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    AudioWorkshopModel& model = view.model();
    WorkshopWaveLane* lane = view.rows().front()->lane();
    WorkshopSpectrumView* spectrum = lane->spectrumView();
    const WorkshopTrack track = view.rows().front()->track();

    // Shown until painted: the mode switched on, off again between runs.
    double shownMs = 1e300;
    for (int run = 0; run < 3; ++run) {
        model.setWaveMode(track.id, WorkshopWaveMode::waveform);
        model.setZoom(1 + run); // a window not painted before
        QCoreApplication::processEvents();
        bool painted = false;
        const QMetaObject::Connection connection =
            QObject::connect(spectrum, &WorkshopSpectrumView::painted, [&] { painted = true; });
        const auto start = Clock::now();
        model.setWaveMode(track.id, WorkshopWaveMode::spectrum);
        while (!painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        view.repaint();
        QGuiApplication::sync();
        shownMs = std::min(shownMs, msSince(start));
        QObject::disconnect(connection);
    }
    const AudioWorkshopTiming timing = model.laneTiming(track);
    const auto materialTime = [&timing](double output) { return timing.materialTime(output); };
    const auto palette = Theme::Workshop::spectrumPalette();
    const double lower = model.viewStart();
    const double upper = lower + model.visibleSpan();
    const double aloneMs = bestOf(3, [&] {
                               const AudioSpectrogram loaded = AudioSpectrogram::load(bed.render);
                               AudioSpectrogram::rasterNow(materialTime, lane->width(), palette, loaded, lower, upper);
                           }) * 1e3;
    const AudioSpectrogram loaded = AudioSpectrogram::load(bed.render);
    std::vector<double> rasters;
    for (int i = 0; i < 50; ++i) {
        const double from = seconds * i / 60;
        const auto start = Clock::now();
        AudioSpectrogram::rasterNow(materialTime, 1600, palette, loaded, from, from + seconds / 16);
        rasters.push_back(msSince(start));
    }

    BareRaster bare;
    bare.resize(lane->size());
    bare.image = toQImage(AudioSpectrogram::rasterNow(materialTime, 1600, palette, loaded, 0, seconds)->view());
    showExposed(bare);

    std::vector<double> scrollLane, scrollBare;
    model.setZoom(16);
    const double step = model.visibleSpan() / 8;
    for (double start = 0; start + model.visibleSpan() < seconds; start += step) {
        scrollLane.push_back(frame([&] { model.setViewStart(start); }));
        scrollBare.push_back(frame([&] { bare.update(); }));
    }
    std::vector<double> zoomLane, zoomBare;
    model.setZoom(1);
    const auto zoomFrame = [&](double factor) {
        zoomLane.push_back(frame([&] { model.setZoom(model.zoom() * factor); }));
        zoomBare.push_back(frame([&] { bare.update(); }));
    };
    while (model.zoom() < 256)
        zoomFrame(1.25);
    while (model.zoom() > 1)
        zoomFrame(0.8);
    backgroundPool(BackgroundPriority::utility).waitForDone();

    std::printf("workshop spectrogram on %d min of 48 kHz stereo float, %dx%d\n", minutes, screen.width(),
                screen.height());
    std::printf("%-34s %7.1f ms, plain read %7.1f ms (%.2f×; target ≤ 3×: %s)\n", "cold spectrogram", coldMs, readMs,
                coldMs / readMs, coldMs <= 3 * readMs ? "yes" : "NO");
    std::printf("%-34s %7.1f ms, sidecar and raster alone %6.1f ms (target ≤ 1.2× + 16 ms: %s)\n",
                "shown to first raster", shownMs, aloneMs, shownMs <= 1.2 * aloneMs + 16 ? "yes" : "NO");
    const double rasterMs = percentile(rasters, 0.5);
    std::printf("%-34s %7.2f ms median (target ≤ 3 ms: %s)\n", "raster of 1600 columns", rasterMs,
                rasterMs <= 3 ? "yes" : "NO");
    reportFrames("scrolling at zoom 16", scrollLane, scrollBare);
    reportFrames("zooming 1 → 256 → 1", zoomLane, zoomBare);
    return 0;
}
