#pragma once

#include <QPointF>
#include <cstdint>
#include <functional>

namespace vido {

// One pointer or key event of any client, already in stored values.
struct TapEvent {
    enum class Type { move, buttonDown, buttonUp, scroll, keyDown };

    Type type = Type::move;
    // Host ticks (milliseconds of CLOCK_MONOTONIC), widened from the server's 32 bits.
    uint64_t timestamp = 0;
    // Root window coordinates.
    QPointF location;
    uint64_t flags = 0;
    // Buttons: 0 left, 1 right, 2 middle, 3 and 4 the side buttons.
    int64_t button = 0;
    int64_t clickCount = 0;
    int64_t keyCode = 0;
    double scrollX = 0;
    double scrollY = 0;
    // The receiving process; 0 where the system does not tell.
    int32_t targetPID = 0;
};

// A listen-only tap on every client's clicks, scrolls, moves and keys.
class InputTap {
public:
    using Handler = std::function<void(const TapEvent&)>;

    virtual ~InputTap() = default;

    // Starts the tap's own thread and returns once it delivers events (true)
    // or could not be installed (false). `handler` runs on that thread.
    virtual bool start(bool withKeys, Handler handler) = 0;
    // Ends the thread; no handler call runs after it returns.
    virtual void stop() = 0;
};

} // namespace vido
