// Another program's windows for the picker's tests: one managed window per
// argument "x,y,width,height,RRGGBB,title", optionally ending in ";dock" for
// a dock window or ";desktop" for the window that draws the desktop's icons,
// mapped in order (the last ends up in front). Prints each window's id, then
// "ready", then "press <id>" for every button press a window gets, and runs
// until killed.

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t result = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(r);
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 1;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const uint32_t pid = uint32_t(getpid());
    for (int i = 1; i < argc; ++i) {
        int x = 0, y = 0, width = 0, height = 0;
        unsigned colour = 0;
        char title[256] = {};
        if (std::sscanf(argv[i], "%d,%d,%d,%d,%x,%255[^;\n]", &x, &y, &width, &height, &colour, title) < 5)
            return 2;
        const char* type = std::strstr(argv[i], ";dock")      ? "_NET_WM_WINDOW_TYPE_DOCK"
                           : std::strstr(argv[i], ";desktop") ? "_NET_WM_WINDOW_TYPE_DESKTOP"
                                                              : nullptr;
        const xcb_window_t window = xcb_generate_id(c);
        const uint32_t values[] = {colour, XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS};
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, int16_t(x), int16_t(y), uint16_t(width),
                          uint16_t(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
        // Program-given position and size, so the window manager keeps them.
        uint32_t hints[18] = {};
        hints[0] = 1 | 2 | 4 | 8; // USPosition, USSize, PPosition, PSize
        hints[1] = uint32_t(x);
        hints[2] = uint32_t(y);
        hints[3] = uint32_t(width);
        hints[4] = uint32_t(height);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom(c, "_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &pid);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom(c, "_NET_WM_NAME"), atom(c, "UTF8_STRING"), 8,
                            uint32_t(strlen(title)), title);
        if (type) {
            const xcb_atom_t value = atom(c, type);
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &value);
        }
        xcb_map_window(c, window);
        xcb_flush(c);
        std::printf("%u\n", window);
        // Mapped one after the other, so the stacking follows the arguments.
        usleep(150'000);
    }
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    std::printf("ready\n");
    std::fflush(stdout);
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        if ((event->response_type & 0x7F) == XCB_BUTTON_PRESS) {
            std::printf("press %u\n", reinterpret_cast<xcb_button_press_event_t*>(event)->event);
            std::fflush(stdout);
        }
        free(event);
    }
    xcb_disconnect(c);
    return 0;
}
