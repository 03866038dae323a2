#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <xcb/xcb.h>

namespace vido {

// One connection to the display with the helpers the X11 services share.
// Used by one thread at a time.
class XcbConnection {
public:
    XcbConnection();
    ~XcbConnection();
    XcbConnection(const XcbConnection&) = delete;
    XcbConnection& operator=(const XcbConnection&) = delete;

    bool ok() const { return connection_ != nullptr; }
    xcb_connection_t* get() const { return connection_; }
    xcb_window_t root() const { return root_; }

    xcb_atom_t atom(const char* name);
    // The property's bytes; nothing when the window has no such property or is gone.
    std::optional<QByteArray> property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type = XCB_ATOM_ANY);
    std::optional<uint32_t> cardinal(xcb_window_t window, xcb_atom_t property, xcb_atom_t type);

private:
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
};

} // namespace vido
