#pragma once

#include "platform/capture/CaptureService.h"

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

namespace vido::x11 {

// An xcb reply that frees itself.
template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <class T> Reply<T> reply(T* raw)
{
    return Reply<T>(raw, &std::free);
}

// A display connection that closes itself.
using Connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;
inline Connection openConnection() { return Connection(xcb_connect(nullptr, nullptr), &xcb_disconnect); }

xcb_atom_t atom(xcb_connection_t* connection, const char* name);
// A property of 32-bit values of `type`; empty when absent or of another format.
std::vector<uint32_t> cardinals(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type);
int64_t windowPid(xcb_connection_t* connection, xcb_window_t window);
// Sends the window manager a request about `window` (EWMH: a client message
// of `type` to the root window) with up to five 32-bit values.
void askWindowManager(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, xcb_atom_t type,
                      std::array<uint32_t, 5> data);
QString windowTitle(xcb_connection_t* connection, xcb_window_t window);
// The window's rectangle in root pixels, border included; empty when it is gone.
QRect rootRect(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window);
// The child of the root window that holds `window` (its window manager frame).
xcb_window_t topLevelOf(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window);

// A child of the root window as the compositor sees it, bottom to top.
struct TopLevel {
    xcb_window_t frame = 0;
    QRect rect; // root pixels, border included
    bool viewable = false;
    int64_t pid = 0; // of the frame or its client
    xcb_window_t client = 0;
};
std::vector<TopLevel> topLevels(xcb_connection_t* connection, xcb_window_t root);

std::vector<CaptureDisplay> monitors(xcb_connection_t* connection, xcb_window_t root);
// The class part of WM_CLASS (the program's name); empty when not set.
QString windowClass(xcb_connection_t* connection, xcb_window_t window);
// The client windows front to back: _NET_CLIENT_LIST_STACKING reversed, or
// without a window manager's list the viewable top levels from query_tree.
QList<uint32_t> clientsFrontToBack(xcb_connection_t* connection, xcb_window_t root);
QList<CaptureWindow> clientWindows(xcb_connection_t* connection, xcb_window_t root, bool includeDesktopWindows,
                                   bool onScreenOnly);

} // namespace vido::x11
