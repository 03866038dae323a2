#include "platform/capture/FloatingPanelStates.h"

#include "platform/capture/X11Windows.h"

#include <QDeadlineTimer>
#include <QThread>

#include <xcb/shape.h>

#include <algorithm>

namespace vido {

namespace {

constexpr uint32_t netWmStateAdd = 1;
constexpr uint32_t allDesktops = 0xFFFFFFFF;

// Asks for `layer` (ABOVE or BELOW), STICKY, SKIP_TASKBAR and SKIP_PAGER.
bool keepStates(uint32_t window, const char* layer)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t state = x11::atom(c, "_NET_WM_STATE");
    const xcb_atom_t wanted[] = {x11::atom(c, layer), x11::atom(c, "_NET_WM_STATE_STICKY"),
                                 x11::atom(c, "_NET_WM_STATE_SKIP_TASKBAR"), x11::atom(c, "_NET_WM_STATE_SKIP_PAGER")};
    // Window managers that keep no STICKY state (openbox) put a window on
    // every desktop by its desktop number.
    const xcb_atom_t desktop = x11::atom(c, "_NET_WM_DESKTOP");

    // An unmapped window carries its wishes in the property, which a window
    // manager reads when it maps the window, and so does any window while no
    // window manager runs; a managed window asks the window manager through
    // the root window.
    auto attributes = x11::reply(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    const bool managed = !x11::cardinals(c, root, x11::atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW).empty();
    if (!attributes || attributes->map_state == XCB_MAP_STATE_UNMAPPED || !managed) {
        std::vector<uint32_t> states = x11::cardinals(c, window, state, XCB_ATOM_ATOM);
        for (xcb_atom_t a : wanted)
            if (std::find(states.begin(), states.end(), a) == states.end())
                states.push_back(a);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32, uint32_t(states.size()),
                            states.data());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, desktop, XCB_ATOM_CARDINAL, 32, 1, &allDesktops);
    } else {
        for (int i = 0; i < 4; i += 2) {
            // Source 1: a normal application.
            x11::askWindowManager(c, root, window, state, {netWmStateAdd, wanted[i], wanted[i + 1], 1, 0});
        }
        x11::askWindowManager(c, root, window, desktop, {allDesktops, 1, 0, 0, 0});
    }
    // A round trip: the server has carried out the requests when this returns.
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    const bool ok = !xcb_connection_has_error(c);
    xcb_disconnect(c);
    return ok;
}

} // namespace

bool keepFloatingPanelStates(uint32_t window) { return keepStates(window, "_NET_WM_STATE_ABOVE"); }

bool keepBelowStates(uint32_t window) { return keepStates(window, "_NET_WM_STATE_BELOW"); }

bool keepPanelFunctionsToMoving(uint32_t window)
{
    const x11::Connection c = x11::openConnection();
    if (xcb_connection_has_error(c.get()))
        return false;
    // openbox keeps a close button on every window with a title bar, whatever
    // the Motif hints say; a splash window it draws bare and lets only move.
    const xcb_atom_t splash = x11::atom(c.get(), "_NET_WM_WINDOW_TYPE_SPLASH");
    xcb_change_property(c.get(), XCB_PROP_MODE_REPLACE, window, x11::atom(c.get(), "_NET_WM_WINDOW_TYPE"),
                        XCB_ATOM_ATOM, 32, 1, &splash);
    // flags (functions, decorations), functions (move), decorations (border), input mode, status
    constexpr uint32_t motifFunctions = 1, motifDecorations = 2, moveOnly = 4, borderOnly = 2;
    const uint32_t motif[] = {motifFunctions | motifDecorations, moveOnly, borderOnly, 0, 0};
    const xcb_atom_t hints = x11::atom(c.get(), "_MOTIF_WM_HINTS");
    xcb_change_property(c.get(), XCB_PROP_MODE_REPLACE, window, hints, hints, 32, 5, motif);
    free(xcb_get_input_focus_reply(c.get(), xcb_get_input_focus(c.get()), nullptr));
    return !xcb_connection_has_error(c.get());
}

bool passClicksThrough(uint32_t window)
{
    const x11::Connection c = x11::openConnection();
    if (xcb_connection_has_error(c.get()))
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c.get())).data->root;
    const xcb_window_t frame = x11::topLevelOf(c.get(), root, window);
    for (const xcb_window_t w : {xcb_window_t(window), frame})
        if (w != XCB_WINDOW_NONE)
            xcb_shape_rectangles(c.get(), XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED, w, 0, 0, 0,
                                 nullptr);
    free(xcb_get_input_focus_reply(c.get(), xcb_get_input_focus(c.get()), nullptr));
    return !xcb_connection_has_error(c.get());
}

std::optional<QMargins> frameExtents(uint32_t window)
{
    const x11::Connection c = x11::openConnection();
    if (xcb_connection_has_error(c.get()))
        return std::nullopt;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c.get())).data->root;
    if (x11::cardinals(c.get(), root, x11::atom(c.get(), "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW).empty())
        return std::nullopt;
    const xcb_atom_t extents = x11::atom(c.get(), "_NET_FRAME_EXTENTS");
    const auto read = [&] { return x11::cardinals(c.get(), window, extents, XCB_ATOM_CARDINAL); };
    std::vector<uint32_t> values = read();
    if (values.size() != 4) {
        x11::askWindowManager(c.get(), root, window, x11::atom(c.get(), "_NET_REQUEST_FRAME_EXTENTS"), {});
        xcb_flush(c.get());
        const QDeadlineTimer deadline(500);
        while ((values = read()).size() != 4 && !deadline.hasExpired() && !xcb_connection_has_error(c.get()))
            QThread::msleep(5);
    }
    if (values.size() != 4)
        return std::nullopt;
    // left, right, top, bottom
    return QMargins(int(values[0]), int(values[2]), int(values[1]), int(values[3]));
}

} // namespace vido
