#pragma once

#include <QRectF>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

namespace vido {

// A top-level window as the window list shows it.
struct ListedWindow {
    uint32_t id = 0;
    std::optional<int32_t> pid;
    // Root coordinates.
    QRectF bounds;
    bool normalLayer = true;
};

// The window whose application is in front.
struct FrontWindow {
    std::optional<int32_t> pid;
    // As `WindowServer::identities` gives them.
    QStringList identities;
};

// The windows of the display. Not shared between threads: each thread
// that asks has its own instance.
class WindowServer {
public:
    virtual ~WindowServer() = default;

    // The window with the frame its window manager draws around it (as a
    // window capture records it), in root coordinates; nothing once the
    // window is gone.
    virtual std::optional<QRectF> bounds(uint32_t window) = 0;
    // Mapped top-level windows, front to back.
    virtual QList<ListedWindow> windows() = 0;
    virtual std::optional<FrontWindow> frontWindow() = 0;
    // The names of the application that made a top-level window, in the
    // order they count: application id, desktop file, WM_CLASS class,
    // WM_CLASS instance; all lower case, absent ones left out.
    virtual QStringList identities(uint32_t window) = 0;
    // `changed` runs on the calling thread's event loop whenever the active
    // window changes; a window server without that notice never calls it.
    virtual void watchFront(std::function<void()> changed) = 0;
};

} // namespace vido
