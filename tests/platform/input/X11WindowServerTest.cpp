#include "platform/input/X11WindowServer.h"

#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>

using namespace vido;

// A decorated window: its bounds are the frame openbox draws around it, the
// rectangle a window capture records, so that positions normalised against
// them land on the recorded pixels.
TEST(X11WindowServer, BoundsOfAManagedWindowAreItsFrame)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t client = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, client, screen->root, 200, 150, 400, 300, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_map_window(c, client);
    xcb_flush(c);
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
