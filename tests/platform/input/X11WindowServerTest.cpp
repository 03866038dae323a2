#include "platform/input/X11WindowServer.h"

#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

using namespace vido;

namespace {

// A plain window of the connection, mapped: no properties of its own.
xcb_window_t shownWindow(xcb_connection_t* c, int16_t x, int16_t y, uint16_t width, uint16_t height)
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, x, y, width, height, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_map_window(c, window);
    xcb_flush(c);
    return window;
}

} // namespace

// A decorated window: its bounds are the frame openbox draws around it, the
// rectangle a window capture records, so that positions normalised against
// them land on the recorded pixels.
TEST(X11WindowServer, BoundsOfAManagedWindowAreItsFrame)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t client = shownWindow(c, 200, 150, 400, 300);
    xcb_window_t frame = client;
    QDeadlineTimer framed(5000);
    while (frame == client && !framed.hasExpired()) {
        QThread::msleep(20);
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, client), nullptr);
        if (tree && tree->parent != screen->root)
            frame = tree->parent;
        std::free(tree);
    }
    ASSERT_NE(frame, client) << "openbox put no frame around the window";
    // The window manager's own window may sit one level further up.
    for (;;) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, frame), nullptr);
        const xcb_window_t parent = tree ? tree->parent : screen->root;
        std::free(tree);
        if (parent == screen->root)
            break;
        frame = parent;
    }
    QThread::msleep(100); // openbox places and decorates the frame
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, frame), nullptr);
    ASSERT_NE(geometry, nullptr);
    const QRectF expected(geometry->x, geometry->y, geometry->width + 2 * geometry->border_width,
                          geometry->height + 2 * geometry->border_width);
    std::free(geometry);

    const auto bounds = makeX11WindowServer()->bounds(client);
    ASSERT_TRUE(bounds.has_value());
    EXPECT_EQ(*bounds, expected);
    EXPECT_GT(bounds->height(), 300) << "no title bar";
    xcb_destroy_window(c, client);
    xcb_disconnect(c);
}

// A plain X window states no process id (Tk's do not either): the process is
// the one whose connection made the window.
TEST(X11WindowServer, AWindowWithoutAProcessIdBelongsToTheClientThatMadeIt)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const xcb_window_t window = shownWindow(c, 300, 200, 300, 200);
    const auto server = makeX11WindowServer();
    const auto listed = [&] {
        const QList<ListedWindow> windows = server->windows();
        const auto found = std::find_if(windows.begin(), windows.end(),
                                        [&](const ListedWindow& w) { return w.id == window; });
        return found == windows.end() ? std::optional<ListedWindow>() : std::optional(*found);
    };
    QDeadlineTimer shown(5000);
    while (!listed() && !shown.hasExpired())
        QThread::msleep(20);
    ASSERT_TRUE(listed());
    EXPECT_EQ(listed()->pid, int32_t(getpid()));

    xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    xcb_flush(c);
    QDeadlineTimer focused(5000);
    std::optional<FrontWindow> front;
    while ((!(front = server->frontWindow()) || front->pid != int32_t(getpid())) && !focused.hasExpired())
        QThread::msleep(20);
    ASSERT_TRUE(front);
    EXPECT_EQ(front->pid, int32_t(getpid()));
    xcb_destroy_window(c, window);
    xcb_disconnect(c);
}

// Menus and other pop-ups place themselves, outside the window manager's
// list of its clients: they are listed too, in front of the window they lie
// over, as windows of no normal layer.
TEST(X11WindowServer, PopUpsAreListedInFrontOfTheWindowsTheyLieOver)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t managed = shownWindow(c, 200, 150, 400, 300);
    const xcb_window_t popup = xcb_generate_id(c);
    const uint32_t overrideRedirect = 1;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, popup, screen->root, 260, 220, 150, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
    xcb_map_window(c, popup);
    xcb_flush(c);
    const auto server = makeX11WindowServer();
    QList<ListedWindow> windows;
    const auto at = [&](xcb_window_t window) {
        return std::find_if(windows.begin(), windows.end(), [&](const ListedWindow& w) { return w.id == window; })
            - windows.begin();
    };
    QDeadlineTimer listed(5000);
    do {
        QThread::msleep(20);
        windows = server->windows();
    } while ((at(managed) == windows.size() || at(popup) == windows.size()) && !listed.hasExpired());
    ASSERT_LT(at(managed), windows.size());
    ASSERT_LT(at(popup), windows.size()) << "the pop-up is not listed";
    EXPECT_LT(at(popup), at(managed));
    const ListedWindow& shown = windows[at(popup)];
    EXPECT_FALSE(shown.normalLayer);
    EXPECT_EQ(shown.bounds, QRectF(260, 220, 150, 100));
    EXPECT_EQ(shown.pid, int32_t(getpid()));
    EXPECT_TRUE(windows[at(managed)].normalLayer);
    xcb_destroy_window(c, popup);
    xcb_destroy_window(c, managed);
    xcb_disconnect(c);
}
