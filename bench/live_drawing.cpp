// The drawing layer on the current X display (bench/live_drawing.sh gives it
// one of its own, 1920 × 1080 with openbox):
//   drag:    300 XTest moves of a held button over the layer, each one's time
//            until its stroke pixel is on the root window (p50, p99), beside
//            a bare override-redirect window that draws a dot at the pointer;
//   capture: the display at 60 fps for 10 s beside a full-screen animation,
//            with the layer showing 20 fading strokes and without it: frames
//            taken and the time from a frame's tick to its delivery, whose
//            growth is the paint-over of the layer;
//   tick:    the main thread's time per 30 Hz redraw of 50 strokes, all of
//            them fading (before its fade a stroke needs no redraw): the
//            layer's clock is held within the fade, running at a tenth.
// Targets: drag p99 ≤ bare + 8 ms; ≥ 0.97× the frames and paint-over ≤ 3 ms a
// frame; a tick ≤ 4 ms.

#include "BestOf.h"
#include "FakeInput.h"
#include "platform/capture/CaptureService.h"
#include "platform/capture/MonotonicClock.h"
#include "platform/capture/ScreenGrabber.h"
#include "platform/capture/X11CaptureService.h"
#include "recording/ui/DrawingSurface.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

using namespace vido;
using Clock = std::chrono::steady_clock;

namespace {

constexpr uint32_t strokeColour = 0xFFD569; // the palette's first colour
constexpr int moves = 300;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double seconds() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

// Runs the event loop, idle between events, until `done` (asked every millisecond).
void until(const std::function<bool()>& done)
{
    if (done())
        return;
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (done())
            loop.quit();
    });
    check.start(1);
    loop.exec();
}

void runFor(double secondsToRun)
{
    QEventLoop loop;
    QTimer::singleShot(int(secondsToRun * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

// The root window's pixel at `at`, read over the user's own connection.
uint32_t rootPixel(const FakeInput& user, QPoint at)
{
    xcb_connection_t* c = user.connection();
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, user.root(), int16_t(at.x()), int16_t(at.y()), 1, 1, ~0u), nullptr);
    uint32_t value = 0;
    if (image && xcb_get_image_data_length(image) >= 4)
        value = *reinterpret_cast<const uint32_t*>(xcb_get_image_data(image)) & 0xFFFFFF;
    free(image);
    return value;
}

// The reference: a bare window over the screen that draws a dot where the pointer is.
class DotWindow : public QWidget {
public:
    DotWindow() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::black);
        if (!dot_.isNull())
            painter.fillRect(QRect(dot_ - QPoint(2, 2), QSize(5, 5)), QColor::fromRgb(strokeColour));
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        dot_ = event->position().toPoint();
        update(QRect(dot_ - QPoint(2, 2), QSize(5, 5)));
    }

private:
    QPoint dot_;
};

// Set by a layer that closes itself: its pointer grab was refused.
std::atomic<bool> layerClosed = false;

// Drags over a window from `make` once it shows: a press, then `moves` moves
// to the right, each sent once the last one's pixel is on the root. Latencies
// in ms. A layer refused the grab is made anew, a few times at most.
std::vector<double> drag(const std::function<std::unique_ptr<QWidget>()>& make)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        layerClosed = false;
        const std::unique_ptr<QWidget> window = make();
        window->show();
        until([&] { return window->windowHandle() && window->windowHandle()->isExposed(); });
        runFor(0.3); // its first paint and grab
        if (layerClosed) {
            std::fprintf(stderr, "the layer did not get the pointer grab; again\n");
            continue;
        }
        std::vector<double> latencies;
        std::atomic<bool> done = false;
        std::thread driver([&] {
            FakeInput user;
            const QPoint from(200, 300);
            user.send(XCB_MOTION_NOTIFY, 0, from);
            user.send(XCB_BUTTON_PRESS, 1);
            for (int i = 1; i <= moves && !layerClosed; ++i) {
                const QPoint at(from.x() + 4 * i, from.y() + (i % 2));
                const auto sent = Clock::now();
                user.send(XCB_MOTION_NOTIFY, 0, at);
                while (rootPixel(user, at) != strokeColour && !layerClosed
                       && Clock::now() - sent < std::chrono::seconds(1))
                    std::this_thread::sleep_for(std::chrono::microseconds(100));
                latencies.push_back(ms(Clock::now() - sent));
            }
            user.send(XCB_BUTTON_RELEASE, 1);
            done = true;
        });
        until([&] { return done.load(); });
        driver.join();
        runFor(0.2);
        if (!layerClosed)
            return latencies;
    }
    std::fprintf(stderr, "the layer never kept the pointer grab\n");
    return {};
}

DrawingSurface* makeLayer(QRect area, double strokeSeconds, std::function<double()> clock = &seconds)
{
    return new DrawingSurface(area, strokeSeconds, std::move(clock), {.finish = [](const Annotation&) {}, .closeOverlay = [] { layerClosed = true; }, .grabPointer = {}});
}

// A stroke drawn straight into the layer, as the window system would hand it over.
void stroke(QWidget& layer, QPointF from, QPointF to)
{
    const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, layer.mapToGlobal(at), Qt::LeftButton, buttons, {});
        QCoreApplication::sendEvent(&layer, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int i = 1; i <= 8; ++i)
        send(QEvent::MouseMove, from + (to - from) * i / 8, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
}

// The whole screen repainted in a new colour every 16 ms, under the layer.
class Animation {
public:
    explicit Animation(QRect area)
    {
        thread_ = std::thread([this, area] {
            xcb_connection_t* c = xcb_connect(nullptr, nullptr);
            const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
            const xcb_window_t window = xcb_generate_id(c);
            const uint32_t values[] = {0x202020, 1};
            xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, int16_t(area.x()), int16_t(area.y()),
                              uint16_t(area.width()), uint16_t(area.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                              screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
            xcb_map_window(c, window);
            const xcb_gcontext_t gc = xcb_generate_id(c);
            xcb_create_gc(c, gc, window, 0, nullptr);
            for (int frame = 0; !stop_; ++frame) {
                const uint32_t colour = 0x102030u + uint32_t(frame % 64) * 0x030201u;
                xcb_change_gc(c, gc, XCB_GC_FOREGROUND, &colour);
                const xcb_rectangle_t whole{0, 0, uint16_t(area.width()), uint16_t(area.height())};
                xcb_poly_fill_rectangle(c, window, gc, 1, &whole);
                free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
                std::this_thread::sleep_for(std::chrono::milliseconds(16));
            }
            xcb_disconnect(c);
        });
    }
    ~Animation()
    {
        stop_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

struct CaptureFigures {
    int frames = 0;
    double meanMs = 0;
    double p99Ms = 0;
};

// 10 s of the display at 60 fps as a take grabs it: our own windows painted over.
CaptureFigures capture(const CaptureDisplay& display, const std::function<void()>& everyHalfSecond)
{
    std::mutex mutex;
    std::vector<double> delays;
    ScreenGrabber::Options options;
    options.filter = CaptureFilter::excludingApplication(display, QCoreApplication::applicationPid(), {});
    options.framesPerSecond = 60;
    ScreenGrabber grabber(
        options,
        [&](std::shared_ptr<CapturedFrame> frame) {
            const double delay = double(monotonicNanoseconds() - frame->stamp) / 1e6;
            std::lock_guard lock(mutex);
            delays.push_back(delay);
        },
        [](const Error&) {});
    for (int half = 0; half < 20; ++half) {
        if (everyHalfSecond)
            everyHalfSecond();
        runFor(0.5);
    }
    grabber.stop();
    std::lock_guard lock(mutex);
    double sum = 0;
    for (double d : delays)
        sum += d;
    return {int(delays.size()), delays.empty() ? 0 : sum / double(delays.size()), percentile(delays, 0.99)};
}

double threadCpuSeconds() { return double(threadCpuNanoseconds()) / 1e9; }

void row(const char* name, double ours, const char* unit, const char* against, double target, bool met)
{
    std::printf("%-44s %8.2f %-3s %-28s target %6.2f  %s\n", name, ours, unit, against, target, met ? "yes" : "no");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QRect screen(QPoint(), QGuiApplication::primaryScreen()->size());
    std::printf("display %dx%d, load average %s\n", screen.width(), screen.height(),
                qPrintable(QString::fromLatin1([] {
                    QFile f(QStringLiteral("/proc/loadavg"));
                    return f.open(QIODevice::ReadOnly) ? f.readLine().trimmed() : QByteArray();
                }())));

    // Drag latency.
    const std::vector<double> reference = drag([&] {
        auto bare = std::make_unique<DotWindow>();
        bare->setGeometry(screen);
        return bare;
    });
    const std::vector<double> ours = drag([&] { return std::unique_ptr<QWidget>(makeLayer(screen, 3)); });
    if (ours.empty() || reference.empty())
        return 1;
    std::unique_ptr<DrawingSurface> layer;
    const double bareP99 = percentile(reference, 0.99);
    std::printf("drag: layer p50 %.2f ms p99 %.2f ms; bare window p50 %.2f ms p99 %.2f ms\n", percentile(ours, 0.5),
                percentile(ours, 0.99), percentile(reference, 0.5), bareP99);
    row("drag p99 (300 moves)", percentile(ours, 0.99), "ms", "bare p99 + 8 ms", bareP99 + 8,
        percentile(ours, 0.99) <= bareP99 + 8);

    // Capture beside an animation, with and without the layer.
    X11CaptureService service;
    const QList<CaptureDisplay> displays = service.shareableContent(false, true).displays;
    if (displays.isEmpty()) {
        std::fprintf(stderr, "Kein Bildschirm\n");
        return 1;
    }
    CaptureFigures plain, drawn;
    {
        const Animation animation(screen);
        runFor(0.5);
        plain = capture(displays.first(), {});
        layer.reset(makeLayer(screen, 1));
        layer->show();
        until([&] { return layer->windowHandle()->isExposed(); });
        int drawnStrokes = 0;
        drawn = capture(displays.first(), [&] {
            const double y = 100 + 45 * drawnStrokes++;
            stroke(*layer, QPointF(150, y), QPointF(1700, y + 30));
        });
        layer.reset();
    }
    const double frameRatio = plain.frames ? double(drawn.frames) / plain.frames : 0;
    const double paintOver = drawn.meanMs - plain.meanMs;
    std::printf("capture 10 s at 60 fps: %d frames with 20 fading strokes, %d without; tick to delivery %.2f ms "
                "(p99 %.2f) against %.2f ms (p99 %.2f)\n",
                drawn.frames, plain.frames, drawn.meanMs, drawn.p99Ms, plain.meanMs, plain.p99Ms);
    row("frames with the layer", frameRatio, "x", "frames without it", 0.97, frameRatio >= 0.97);
    row("paint-over a frame (mean)", paintOver, "ms", "delivery growth", 3, paintOver <= 3);

    // 50 strokes on screen, all fading: each 30 Hz tick redraws them. The
    // clock stands while they are drawn, so they all end together.
    double drawnAt = seconds(), fadingFrom = 0;
    layer.reset(makeLayer(screen, 15, [&] {
        return fadingFrom == 0 ? drawnAt : drawnAt + 15 - 0.44 + (seconds() - fadingFrom) / 10;
    }));
    layer->show();
    until([&] { return layer->windowHandle()->isExposed(); });
    for (int i = 0; i < 50; ++i)
        stroke(*layer, QPointF(100 + 30 * i, 80), QPointF(160 + 30 * i, 1000 - 15 * i));
    fadingFrom = seconds();
    // A fading tick changes the window's shape, not what it shows, so it
    // is counted by the layer's 30 Hz timer going off.
    struct TickCount : QObject {
        int ticks = 0;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            const auto* timer = qobject_cast<QTimer*>(watched);
            ticks += event->type() == QEvent::Timer && timer && timer->interval() == 1000 / 30;
            return false;
        }
    } count;
    runFor(0.5);
    QCoreApplication::instance()->installEventFilter(&count);
    const double cpuBefore = threadCpuSeconds();
    runFor(3);
    QCoreApplication::instance()->removeEventFilter(&count);
    const double tickMs = 1000 * (threadCpuSeconds() - cpuBefore) / std::max(1, count.ticks);
    std::printf("ticks: %d redraws of 50 fading strokes in 3 s, %zu strokes left\n", count.ticks,
                layer->strokes().strokes().size());
    row("30 Hz tick with 50 strokes (main thread)", tickMs, "ms", "", 4, tickMs <= 4);
    layer.reset();
    return 0;
}
