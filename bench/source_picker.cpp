// The recorder on the current X display, wired as the application wires it:
// the hot key until the recorder window is painted, the picker's panels
// painted after the source button, and XTest drag events at 240 Hz until
// their repaint reached the server (p50, p99). References from the same run:
// a bare full-screen window with an image (shown and painted; the same drag
// repainting it whole) and a still of the display. Run by
// bench/source_picker.sh on displays of its own.

#include "BestOf.h"
#include "FakeInput.h"
#include "app/shell/WindowRegistry.h"
#include "app/wiring/RecorderDialogBoxes.h"
#include "input/RecordingShortcut.h"
#include "platform/capture/X11CaptureService.h"
#include "platform/desktop/FileReveal.h"
#include "platform/media/MediaProber.h"
#include "platform/settings/SettingsStore.h"
#include "recording/Recorder.h"
#include "recording/SystemPermissions.h"
#include "recording/ui/CaptureCanvas.h"
#include "recording/ui/CaptureOverlay.h"
#include "recording/ui/RecorderView.h"
#include "recording/ui/x11/X11OverlayScreens.h"
#include "store/RecordingHotKeys.h"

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

// The reference: shown, it paints the image; a drag over it repaints it whole.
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
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (event->buttons() & Qt::LeftButton)
            update();
    }

private:
    QImage image_;
};

constexpr int dragMoves = 480;

// One drag over `target`: a move every 1/240 s, each one's latency until the
// repaint that shows it reached the server, appended to `latencies`.
void drag(QWidget* target, QRect full, std::vector<double>& latencies)
{
    // The window's first paint still under way would delay the first moves.
    const auto settled = Clock::now() + std::chrono::milliseconds(200);
    until([&] { return Clock::now() > settled; });
    roundTrip();
    const QPoint from(full.width() / 8, full.height() / 8);
    const int step = std::max(1, (full.width() * 3 / 4) / dragMoves);
    std::vector<Clock::time_point> sent(dragMoves);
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
    moveWatch.moved = [&](QPoint at) { latest = std::clamp((at.x() - from.x()) / step, -1, dragMoves - 1); };
    target->installEventFilter(&moveWatch);
    PaintWatch paints;
    target->installEventFilter(&paints);
    paints.painted = [&] {
        for (int i = measured + 1; i <= latest; ++i)
            latencies.push_back(ms(paints.last - sent[size_t(i)]));
        measured = std::max(measured, latest);
    };
    FakeInput input;
    input.send(XCB_MOTION_NOTIFY, 0, from - QPoint(step, 0));
    input.send(XCB_BUTTON_PRESS, 1);
    std::thread driver([&] {
        auto next = Clock::now();
        for (int i = 0; i < dragMoves; ++i) {
            next += std::chrono::microseconds(1'000'000 / 240);
            std::this_thread::sleep_until(next);
            sent[size_t(i)] = Clock::now();
            input.send(XCB_MOTION_NOTIFY, 0, QPoint(from.x() + i * step, from.y() + i * step / 2));
        }
    });
    const auto limit = Clock::now() + std::chrono::seconds(10);
    until([&] { return measured >= dragMoves - 1 || Clock::now() > limit; });
    driver.join();
    input.send(XCB_BUTTON_RELEASE, 1);
    const auto released = Clock::now() + std::chrono::milliseconds(100);
    until([&] { return Clock::now() > released; });
    target->removeEventFilter(&moveWatch);
    target->removeEventFilter(&paints);
}

// The recorder as the application wires it, behind its global hot key.
struct RecorderApp {
    X11CaptureService& capture;
    X11OverlayScreens& overlayScreens;
    SystemPermissions permissions{capture};
    RecorderDialogBoxes dialogs;
    const media::FFmpegProber prober;
    Recorder recorder{services()};
    WindowRegistry windows;

    RecorderApp(X11CaptureService& capture, X11OverlayScreens& screens) : capture(capture), overlayScreens(screens)
    {
        const auto openWindow = [this](WindowId id) { windows.open(id); };
        windows.registerContent(WindowId::recorder, [this, openWindow] {
            return new RecorderView({.recorder = recorder, .openWindow = openWindow, .reveal = revealInFileManager});
        });
        RecordingHotKeys::install(RecordingShortcut::shared(), recorder, openWindow);
    }

    Recorder::Services services()
    {
        Recorder::Services recording(capture, SettingsStore::shared(), permissions, dialogs, prober);
        recording.videosFolder = qEnvironmentVariable("HOME") + QStringLiteral("/Videos");
        recording.ownPid = QCoreApplication::applicationPid();
        recording.overlays = [this]() -> std::unique_ptr<CaptureOverlay> {
            return std::make_unique<ui::CaptureOverlay>(this->capture, overlayScreens, QCoreApplication::applicationPid());
        };
        return recording;
    }
};

// Ctrl+Shift+2 typed through XTest until the recorder window it opens is
// painted; the window is closed again. Key codes of Xvfb's default keymap.
double hotKeyToWindow(RecorderApp& app)
{
    constexpr uint8_t control = 37, shift = 50, two = 11;
    PaintWatch paints;
    // The frame may paint nothing of its own: every widget of the window counts.
    const auto watchAll = [&paints](QWidget* window, bool watch) {
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        widgets.append(window);
        for (QWidget* widget : widgets)
            watch ? widget->installEventFilter(&paints) : widget->removeEventFilter(&paints);
    };
    const auto created = QObject::connect(&app.windows, &WindowRegistry::windowCreated,
                                          [&](WindowId, QWidget* window) { watchAll(window, true); });
    FakeInput input;
    input.send(XCB_KEY_PRESS, control);
    input.send(XCB_KEY_PRESS, shift);
    const auto pressed = Clock::now();
    input.send(XCB_KEY_PRESS, two);
    input.send(XCB_KEY_RELEASE, two);
    input.send(XCB_KEY_RELEASE, shift);
    input.send(XCB_KEY_RELEASE, control);
    const auto limit = Clock::now() + std::chrono::seconds(10);
    until([&] { return paints.paints >= 1 || Clock::now() > limit; });
    QObject::disconnect(created);
    QWidget* window = app.windows.window(WindowId::recorder);
    if (!window || paints.paints == 0)
        return 1e300;
    watchAll(window, false);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms(paints.last - pressed);
}

} // namespace

// Opening figures are the best of a few runs (the machine is shared); drag
// percentiles are over every event of all runs, reference and picker taking
// turns so that a busy moment meets both alike.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("BRISKTALLOW Vido"));
    X11CaptureService capture;
    X11OverlayScreens screens;
    RecorderApp recorder(capture, screens);
    if (!RecordingShortcut::shared().hasHotKey()) {
        std::fprintf(stderr, "Der Kurzbefehl ⌃⇧2 ließ sich nicht registrieren.\n");
        return 1;
    }
    const QRect full = QGuiApplication::primaryScreen()->geometry();
    QImage picture(full.size(), QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x & 255, y & 255, (x ^ y) & 255));
    constexpr int runs = 3;
    constexpr int dragRuns = 5;

    // Reference: a bare window with the image, shown and painted.
    double bareShown = 1e300;
    for (int run = 0; run < runs; ++run) {
        PaintWatch bare;
        ImageWindow window(picture);
        window.setGeometry(full);
        window.installEventFilter(&bare);
        const auto started = Clock::now();
        window.show();
        until([&] { return bare.paints >= 1; });
        bareShown = std::min(bareShown, ms(bare.last - started));
    }

    const CaptureDisplay display{QStringLiteral("screen"), full};
    double stillTime = 1e300;
    for (int run = 0; run < runs; ++run) {
        const auto started = Clock::now();
        const QImage still = capture.stillImage(CaptureFilter::ofDisplay(display), full.size());
        stillTime = std::min(stillTime, ms(Clock::now() - started));
    }

    double hotKey = 1e300;
    for (int run = 0; run < runs; ++run)
        hotKey = std::min(hotKey, hotKeyToWindow(recorder));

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

    // The same drags over the bare window and over the picker, in turns.
    std::vector<double> reference;
    std::vector<double> picker;
    for (int run = 0; run < dragRuns; ++run) {
        {
            ImageWindow window(picture);
            window.setGeometry(full);
            window.show();
            drag(&window, full, reference);
        }
        ui::CaptureOverlay overlay(capture, screens, QCoreApplication::applicationPid());
        overlay.present(capture.shareableContent(false, true), CaptureOverlay::Mode::region,
                        [](const CaptureOverlay::Selection&, bool) {});
        drag(overlay.canvases().first(), full, picker);
        overlay.dismiss({}, false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const double referenceP50 = percentile(reference, 0.5);
    const double referenceP99 = percentile(reference, 0.99);
    const double pickerP50 = percentile(picker, 0.5);
    const double pickerP99 = percentile(picker, 0.99);

    const double panelReference = bareShown + stillTime;
    std::printf("display %d×%d, %d panel(s); opening figures best of %d runs\n", full.width(), full.height(), panelCount,
                runs);
    std::printf("  reference: bare window shown %.1f ms, still %.1f ms\n", bareShown, stillTime);
    std::printf("  hot key → recorder window painted %.1f ms = %.2f× (bare window shown)\n", hotKey, hotKey / bareShown);
    std::printf("  one canvas with its dimmed copy made in %.1f ms\n", canvasMade);
    std::printf("  panels painted %.1f ms = %.2f× (bare window + still); target ≤ 1.5×: %s\n", panelsShown,
                panelsShown / panelReference, panelsShown <= 1.5 * panelReference ? "yes" : "no");
    std::printf("  drag at 240 Hz, event → repaint flushed, %zu events (picker) and %zu (full repaint) of %d sent each:\n",
                picker.size(), reference.size(), dragRuns * dragMoves);
    std::printf("    full repaint p50 %.2f ms p99 %.2f ms; picker p50 %.2f ms (%.2f×) p99 %.2f ms (%.2f×); "
                "target p99 < 16.7 ms and ≤ 1×: %s\n",
                referenceP50, referenceP99, pickerP50, pickerP50 / referenceP50, pickerP99, pickerP99 / referenceP99,
                pickerP99 < 16.7 && pickerP99 <= referenceP99 ? "yes" : "no");
    return 0;
}
