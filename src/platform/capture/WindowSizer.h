#pragma once

#include "base/Error.h"
#include "platform/capture/CaptureService.h"

namespace vido {

// Brings another program's window to a size, through the window manager.
class WindowSizer {
public:
    enum class Failure { permission, unavailable, fixedSize };

    class Error : public vido::Error {
    public:
        explicit Error(Failure failure);
        Failure failure() const { return failure_; }

    private:
        Failure failure_;
    };

    virtual ~WindowSizer() = default;
    // Sizes the window's frame (as its `frame` gives it) to width × height
    // points. Throws Error.
    virtual void resize(const CaptureWindow& window, double width, double height) = 0;
};

// On X11: _NET_MOVERESIZE_WINDOW when the window manager supports it, else
// a ConfigureWindow request. Never `permission`; `unavailable` for a window
// that is gone; `fixedSize` for a window whose size hints fix its size or
// that kept its size.
class X11WindowSizer final : public WindowSizer {
public:
    void resize(const CaptureWindow& window, double width, double height) override;
};

} // namespace vido
