#include "support/x11/WindowManagerProbe.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace vido::testing {

// A window mapped while openbox still starts up stays unmanaged, so the probe
// is mapped again now and then.
bool waitUntilWindowManagerFrames()
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t probe = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, 0, nullptr);
    bool framed = false;
    for (int i = 0; i < 1200 && !framed; ++i) {
        if (i % 120 == 0) {
            xcb_unmap_window(c, probe);
            xcb_map_window(c, probe);
            xcb_flush(c);
        }
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, probe), nullptr);
        framed = tree && tree->parent != screen->root;
        std::free(tree);
        if (!framed)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    xcb_destroy_window(c, probe);
    xcb_disconnect(c);
    return framed;
}

} // namespace vido::testing
