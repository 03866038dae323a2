// The source picker on the current X display: panels painted after the
// source button, and XTest drag events at 240 Hz until their repaint reached
// the server (p50, p99). References from the same run: a bare full-screen
// window with an image (shown and painted; one full repaint) and a still of
// the display. Run by bench/source_picker.sh on displays of its own.

#include "platform/capture/X11CaptureService.h"
#include "recording/ui/CaptureCanvas.h"
#include "recording/ui/CaptureOverlay.h"
#include "recording/ui/x11/X11OverlayScreens.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPaintEvent>
#include <QScreen>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

using namespace vido;
using Clock = std::chrono::steady_clock;

namespace {

double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// The server has everything sent so far, painted pixels included.
void roundTrip()
{
    xcb_connection_t* c = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// Runs the event loop until `done`.
void until(const std::function<bool()>& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Notes the end of every paint of the watched widgets, after its flush.
class PaintWatch : public QObject {
public:
    int paints = 0;
    Clock::time_point last;
    std::function<void()> painted;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(this, [this] {
                roundTrip();
                last = Clock::now();
                ++paints;
                if (painted)
                    painted();
            }, Qt::QueuedConnection);
        return false;
    }
};

class ImageWindow : public QWidget {
public:
    explicit ImageWindow(QImage image)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint), image_(std::move(image))
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.drawImage(event->rect(), image_, event->rect());
    }

private:
    QImage image_;
};

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}


struct Drag {
    double p50 = 0;
    double p99 = 0;
    size_t measured = 0;
};

// XTest moves from a connection of their own, one every 1/240 s, until each
// one's repaint reached the server.
Drag drag(CaptureCanvas* canvas, QRect full)
{
    const int moves = 480;
    const QPoint from(full.width() / 8, full.height() / 8);
    const int step = std::max(1, (full.width() * 3 / 4) / moves);
    std::vector<Clock::time_point> sent(moves);
    std::vector<double> latencies;
    int measured = -1;
    int latest = -1;
    struct MoveWatch : QObject {
        std::function<void(QPoint)> moved;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::MouseMove)
                moved(static_cast<QMouseEvent*>(event)->position().toPoint());
            return false;
        }
    } moveWatch;
    moveWatch.moved = [&](QPoint at) { latest = std::clamp((at.x() - from.x()) / step, -1, moves - 1); };
    canvas->installEventFilter(&moveWatch);
    PaintWatch paints;
    canvas->installEventFilter(&paints);
    paints.painted = [&] {
        for (int i = measured + 1; i <= latest; ++i)
            latencies.push_back(ms(paints.last - sent[size_t(i)]));
        measured = std::max(measured, latest);
    };
    xcb_connection_t* input = xcb_connect(nullptr, nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(input)).data->root;
    auto fake = [&](uint8_t type, uint8_t detail, QPoint at) {
        xcb_test_fake_input(input, type, detail, XCB_CURRENT_TIME, root, int16_t(at.x()), int16_t(at.y()), 0);
        xcb_flush(input);
    };
    fake(XCB_MOTION_NOTIFY, 0, from - QPoint(step, 0));
    fake(XCB_BUTTON_PRESS, 1, {});
    std::thread driver([&] {
        auto next = Clock::now();
        for (int i = 0; i < moves; ++i) {
            next += std::chrono::microseconds(1'000'000 / 240);
            std::this_thread::sleep_until(next);
            sent[size_t(i)] = Clock::now();
            fake(XCB_MOTION_NOTIFY, 0, QPoint(from.x() + i * step, from.y() + i * step / 2));
        }
    });
    const auto limit = Clock::now() + std::chrono::seconds(10);
    until([&] { return measured >= moves - 1 || Clock::now() > limit; });
    driver.join();
    fake(XCB_BUTTON_RELEASE, 1, {});
    xcb_disconnect(input);
    const auto settled = Clock::now() + std::chrono::milliseconds(100);
    until([&] { return Clock::now() > settled; });
    canvas->removeEventFilter(&moveWatch);
    canvas->removeEventFilter(&paints);
    return {percentile(latencies, 0.5), percentile(latencies, 0.99), latencies.size()};
}

} // namespace

// Each figure is the best of three runs: the machine is shared.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    X11CaptureService capture;
    X11OverlayScreens screens;
    const QRect full = QGuiApplication::primaryScreen()->geometry();
    QImage picture(full.size(), QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x & 255, y & 255, (x ^ y) & 255));
    constexpr int runs = 3;

    // Reference: a bare window with the image, shown and painted, then repainted whole.
    double bareShown = 1e300;
    std::vector<double> repaints;
    for (int run = 0; run < runs; ++run) {
        PaintWatch bare;
        ImageWindow window(picture);
        window.setGeometry(full);
        window.installEventFilter(&bare);
        const auto started = Clock::now();
        window.show();
        until([&] { return bare.paints >= 1; });
        bareShown = std::min(bareShown, ms(bare.last - started));
        for (int i = 0; i < 80; ++i) {
            const int before = bare.paints;
            const auto asked = Clock::now();
            window.repaint();
            until([&] { return bare.paints > before; });
            repaints.push_back(ms(bare.last - asked));
        }
    }
    const double repaintP50 = percentile(repaints, 0.5);
    const double repaintP99 = percentile(repaints, 0.99);

    const CaptureDisplay display{QStringLiteral("screen"), full};
    double stillTime = 1e300;
    for (int run = 0; run < runs; ++run) {
        const auto started = Clock::now();
        const QImage still = capture.stillImage(CaptureFilter::ofDisplay(display), full.size());
        stillTime = std::min(stillTime, ms(Clock::now() - started));
    }

    // What opening adds beyond the still: one canvas with its dimmed copy.
    double canvasMade = 1e300;
    {
        const QImage still = capture.stillImage(CaptureFilter::ofDisplay(display), full.size());
        for (int run = 0; run < runs; ++run) {
            const auto started = Clock::now();
            CaptureCanvas canvas(CaptureCanvasModel(display, {}, CaptureOverlay::Mode::region, full.size()), still);
            canvasMade = std::min(canvasMade, ms(Clock::now() - started));
        }
    }

    // The picker: from the source button (content, stills, panels) until
    // every panel is painted.
    double panelsShown = 1e300;
    int panelCount = 0;
    for (int run = 0; run < runs; ++run) {
        ui::CaptureOverlay overlay(capture, screens, QCoreApplication::applicationPid());
        PaintWatch panels;
        const auto started = Clock::now();
        const bool shown = overlay.present(capture.shareableContent(false, true), CaptureOverlay::Mode::region,
                                           [](const CaptureOverlay::Selection&, bool) {});
        if (!shown) {
            std::fprintf(stderr, "Die Quellenauswahl erschien nicht.\n");
            return 1;
        }
        panelCount = int(overlay.canvases().size());
        for (CaptureCanvas* canvas : overlay.canvases())
            canvas->installEventFilter(&panels);
        until([&] { return panels.paints >= panelCount; });
        panelsShown = std::min(panelsShown, ms(panels.last - started));
        for (CaptureCanvas* canvas : overlay.canvases())
            canvas->removeEventFilter(&panels);
        overlay.dismiss({}, false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Drags on one open picker.
    Drag best{0, 1e300, 0};
    {
        ui::CaptureOverlay overlay(capture, screens, QCoreApplication::applicationPid());
        overlay.present(capture.shareableContent(false, true), CaptureOverlay::Mode::region,
                        [](const CaptureOverlay::Selection&, bool) {});
        for (int run = 0; run < runs; ++run) {
            const Drag measured = drag(overlay.canvases().first(), full);
            if (measured.measured > 0 && measured.p99 < best.p99)
                best = measured;
        }
        overlay.dismiss({}, false);
    }

    const double panelReference = bareShown + stillTime;
    std::printf("display %d×%d, %d panel(s), %zu drag events measured (best of %d runs)\n", full.width(), full.height(),
                panelCount, best.measured, runs);
    std::printf("  reference: bare window shown %.1f ms, full repaint p50 %.2f ms p99 %.2f ms, still %.1f ms\n", bareShown,
                repaintP50, repaintP99, stillTime);
    std::printf("  one canvas with its dimmed copy made in %.1f ms\n", canvasMade);
    std::printf("  panels painted %.1f ms = %.2f× (bare window + still); target ≤ 1.5×: %s\n", panelsShown,
                panelsShown / panelReference, panelsShown <= 1.5 * panelReference ? "yes" : "no");
    std::printf("  drag event → repaint flushed p50 %.2f ms (%.2f× the full repaint's), p99 %.2f ms (%.2f× the full "
                "repaint's p99); target p99 < 16.7 ms and ≤ 1×: %s\n",
                best.p50, best.p50 / repaintP50, best.p99, best.p99 / repaintP99,
                best.p99 < 16.7 && best.p99 <= repaintP99 ? "yes" : "no");
    return 0;
}
