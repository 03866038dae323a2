#include "TestWindow.h"

#include "platform/capture/FloatingPanelStates.h"
#include "platform/capture/WindowSizer.h"
#include "platform/capture/X11Windows.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>

using namespace vido;
using test::TestWindow;

namespace {

QSize sizeOf(xcb_connection_t* c, xcb_window_t window)
{
    auto geometry = x11::reply(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    return geometry ? QSize(geometry->width, geometry->height) : QSize();
}

// A display of our own with openbox managing it, made the default display
// of the process while it lasts.
class ManagedDisplay {
public:
    ManagedDisplay()
    {
        // Xvfb picks a free display number itself and writes it once it
        // listens: suites starting displays in parallel never share one.
        xvfb_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp"});
        QDeadlineTimer ready(10000);
        QByteArray number;
        while (!number.endsWith('\n') && xvfb_.waitForReadyRead(int(ready.remainingTime())))
            number += xvfb_.readAllStandardOutput();
        name_ = ':' + number.trimmed();
        previous_ = qgetenv("DISPLAY");
        qputenv("DISPLAY", name_);
        c_ = xcb_connect(nullptr, nullptr);
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        openbox_.start("openbox", {"--sm-disable"});
        // Managing once it lists what it supports, which it does after naming itself.
        while (!managed() && !ready.hasExpired())
            QThread::msleep(20);
    }
    ~ManagedDisplay()
    {
        xcb_disconnect(c_);
        openbox_.kill();
        openbox_.waitForFinished();
        xvfb_.kill();
        xvfb_.waitForFinished();
        qputenv("DISPLAY", previous_);
    }

    bool managed() const
    {
        const std::vector<uint32_t> supported = x11::cardinals(c_, root_, x11::atom(c_, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
        return std::find(supported.begin(), supported.end(), x11::atom(c_, "_NET_MOVERESIZE_WINDOW")) != supported.end();
    }

    // A mapped, managed window whose size hints allow min … max (0: none).
    xcb_window_t window(QSize size, QSize min = {}, QSize max = {})
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        const xcb_window_t w = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, w, root_, 100, 100, uint16_t(size.width()), uint16_t(size.height()), 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        uint32_t hints[18] = {};
        if (min.isValid()) {
            hints[0] |= 1 << 4;
            hints[5] = uint32_t(min.width());
            hints[6] = uint32_t(min.height());
        }
        if (max.isValid()) {
            hints[0] |= 1 << 5;
            hints[7] = uint32_t(max.width());
            hints[8] = uint32_t(max.height());
        }
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
        // Framed once the frame holds the decorations the window manager
        // states: on a busy machine the extents come before the frame grows,
        // and a first empty statement before the decorations. A window mapped
        // while openbox still starts up stays unmanaged: it is mapped again.
        QDeadlineTimer framed(30000);
        while (!framedWithDecorations(w) && !framed.hasExpired()) {
            xcb_unmap_window(c_, w);
            xcb_map_window(c_, w);
            xcb_flush(c_);
            QDeadlineTimer attempt(3000);
            while (!framedWithDecorations(w) && !attempt.hasExpired())
                QThread::msleep(20);
        }
        return w;
    }
    bool framedWithDecorations(xcb_window_t w) const
    {
        const xcb_window_t top = x11::topLevelOf(c_, root_, w);
        const std::vector<uint32_t> extents =
            x11::cardinals(c_, w, x11::atom(c_, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
        if (top == w || extents.size() != 4 || extents[0] + extents[1] + extents[2] + extents[3] == 0)
            return false;
        const QSize client = size(w);
        return frame(w).size() == QSize(client.width() + int(extents[0] + extents[1]),
                                        client.height() + int(extents[2] + extents[3]));
    }
    CaptureWindow captureWindow(xcb_window_t w) const
    {
        return CaptureWindow{.id = w, .frame = x11::rootRect(c_, root_, x11::topLevelOf(c_, root_, w))};
    }
    void maximise(xcb_window_t w)
    {
        constexpr uint32_t add = 1;
        x11::askWindowManager(c_, root_, w, x11::atom(c_, "_NET_WM_STATE"),
                              {add, x11::atom(c_, "_NET_WM_STATE_MAXIMIZED_VERT"),
                               x11::atom(c_, "_NET_WM_STATE_MAXIMIZED_HORZ"), 2, 0});
        xcb_flush(c_);
    }
    bool isMaximised(xcb_window_t w) const
    {
        const auto states = x11::cardinals(c_, w, x11::atom(c_, "_NET_WM_STATE"), XCB_ATOM_ATOM);
        return std::find(states.begin(), states.end(), x11::atom(c_, "_NET_WM_STATE_MAXIMIZED_HORZ")) != states.end();
    }
    QRect frame(xcb_window_t w) const { return x11::rootRect(c_, root_, x11::topLevelOf(c_, root_, w)); }
    QSize size(xcb_window_t w) const { return sizeOf(c_, w); }

private:
    QByteArray name_, previous_;
    QProcess xvfb_, openbox_;
    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
};

std::optional<WindowSizer::Failure> failureOf(const CaptureWindow& window, double width, double height)
{
    try {
        X11WindowSizer().resize(window, width, height);
    } catch (const WindowSizer::Error& error) {
        return error.failure();
    }
    return std::nullopt;
}

TEST(WindowSizer, ResizesAWindowOfTheTestDisplayAndFindsAVanishedOneUnavailable)
{
    TestWindow window(QRect(1700, 900, 120, 90), 0x336699);
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const CaptureWindow target{.id = window.id(), .frame = QRect(1700, 900, 120, 90)};
    EXPECT_EQ(failureOf(target, 160, 120), std::nullopt);
    EXPECT_EQ(sizeOf(c, window.id()), QSize(160, 120));

    window.destroy();
    const std::optional<WindowSizer::Failure> gone = failureOf(target, 400, 300);
    ASSERT_TRUE(gone);
    EXPECT_EQ(*gone, WindowSizer::Failure::unavailable);
    EXPECT_EQ(WindowSizer::Error(*gone).message(),
              "Das ausgewählte Fenster konnte nicht eindeutig gefunden werden. Wähle es erneut aus.");
    xcb_disconnect(c);
}

TEST(WindowSizer, SizesTheFrameThroughTheWindowManagerWithinTheWindowsLimits)
{
    ManagedDisplay display;
    ASSERT_TRUE(display.managed());

    const xcb_window_t free = display.window(QSize(300, 200));
    EXPECT_EQ(failureOf(display.captureWindow(free), 640, 480), std::nullopt);
    QDeadlineTimer settled(30000);
    while (display.frame(free).size() != QSize(640, 480) && !settled.hasExpired())
        QThread::msleep(20);
    EXPECT_EQ(display.frame(free).size(), QSize(640, 480)); // decorations included

    const xcb_window_t limited = display.window(QSize(300, 200), QSize(100, 100), QSize(500, 400));
    EXPECT_EQ(failureOf(display.captureWindow(limited), 900, 700), std::nullopt);
    settled = QDeadlineTimer(30000);
    while (display.size(limited) != QSize(500, 400) && !settled.hasExpired())
        QThread::msleep(20);
    EXPECT_EQ(display.size(limited), QSize(500, 400));

    const xcb_window_t fixed = display.window(QSize(300, 200), QSize(300, 200), QSize(300, 200));
    EXPECT_EQ(failureOf(display.captureWindow(fixed), 640, 480), WindowSizer::Failure::fixedSize);
    EXPECT_EQ(display.size(fixed), QSize(300, 200));
    // At its limit already: nothing moves.
    EXPECT_EQ(failureOf(display.captureWindow(limited), 1000, 800), WindowSizer::Failure::fixedSize);

    // A maximised window leaves that state first, then takes the size.
    const xcb_window_t maximised = display.window(QSize(300, 200));
    display.maximise(maximised);
    settled = QDeadlineTimer(30000);
    while (!(display.frame(maximised).width() >= 1000 && display.isMaximised(maximised)) && !settled.hasExpired())
        QThread::msleep(20);
    ASSERT_TRUE(display.isMaximised(maximised));
    ASSERT_GE(display.frame(maximised).width(), 1000);
    EXPECT_EQ(failureOf(display.captureWindow(maximised), 640, 480), std::nullopt);
    settled = QDeadlineTimer(30000);
    while (display.frame(maximised).size() != QSize(640, 480) && !settled.hasExpired())
        QThread::msleep(20);
    EXPECT_EQ(display.frame(maximised).size(), QSize(640, 480));
}

TEST(FloatingPanelStates, AddsTheStatesToAnUnmappedWindowKeepingOthers)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t w = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, 0, nullptr);
    const xcb_atom_t state = x11::atom(c, "_NET_WM_STATE");
    const xcb_atom_t modal = x11::atom(c, "_NET_WM_STATE_MODAL");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, state, XCB_ATOM_ATOM, 32, 1, &modal);
    xcb_flush(c);

    ASSERT_TRUE(keepFloatingPanelStates(w));
    ASSERT_TRUE(keepFloatingPanelStates(w)); // twice adds nothing twice
    std::vector<uint32_t> states = x11::cardinals(c, w, state, XCB_ATOM_ATOM);
    std::vector<uint32_t> expected = {modal, x11::atom(c, "_NET_WM_STATE_ABOVE"), x11::atom(c, "_NET_WM_STATE_STICKY"),
                                      x11::atom(c, "_NET_WM_STATE_SKIP_TASKBAR"), x11::atom(c, "_NET_WM_STATE_SKIP_PAGER")};
    EXPECT_EQ(states, expected);

    // Mapped on a display without a window manager: the property still says so.
    xcb_delete_property(c, w, state);
    xcb_map_window(c, w);
    xcb_flush(c);
    ASSERT_TRUE(keepFloatingPanelStates(w));
    EXPECT_EQ(x11::cardinals(c, w, state, XCB_ATOM_ATOM).size(), 4u);
    xcb_destroy_window(c, w);
    xcb_disconnect(c);
}

} // namespace
