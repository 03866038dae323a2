#pragma once

#include <functional>

namespace vido {

// The start and end of one continuous change (a slider drag, a colour pick):
// true when it starts, false when it ends. Held by the control; a control
// destroyed mid-gesture still reports the end, so the owner's history never
// stays in a gesture nobody will finish.
class GestureReporter {
public:
    GestureReporter() = default;
    GestureReporter(const GestureReporter&) = delete;
    GestureReporter& operator=(const GestureReporter&) = delete;
    ~GestureReporter() { end(); }

    void setHandler(std::function<void(bool active)> handler) { handler_ = std::move(handler); }
    bool active() const { return active_; }
    void begin()
    {
        if (active_)
            return;
        active_ = true;
        if (handler_)
            handler_(true);
    }
    void end()
    {
        if (!active_)
            return;
        active_ = false;
        if (handler_)
            handler_(false);
    }

private:
    std::function<void(bool)> handler_;
    bool active_ = false;
};

} // namespace vido
