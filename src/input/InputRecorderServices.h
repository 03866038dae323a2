#pragma once

#include "input/InputClock.h"
#include "input/StepTargetSampler.h"
#include "platform/a11y/AccessibilityFocus.h"
#include "platform/input/InputTap.h"
#include "platform/input/KeyboardLayouts.h"
#include "platform/input/SystemCursor.h"
#include "platform/input/WindowServer.h"

#include <QPointF>
#include <functional>
#include <optional>

namespace vido {

// The recorder's timers; a timer's body runs on the thread named with it.
class InputRecorderTimers {
public:
    enum class Timer {
        pointer,          // every 8,333,333 ns, own thread
        geometry,         // every 100 ms, own thread
        frontApplication, // every 0.1 s, main thread
        cursor,           // every 1/60 s, main thread
    };

    virtual ~InputRecorderTimers() = default;
    virtual void start(Timer timer, std::function<void()> body) = 0;
    // Returns once no body runs any more.
    virtual void stopAll() = 0;
};

// What an input recorder talks to. Every pointer must outlive the recorder;
// each window server is used by one thread only.
struct InputRecorderServices {
    InputTap* tap = nullptr;
    // Called on the pointer thread each tick with the time now; hands the
    // pointer's root position to `reading` for every moment it has learnt
    // of since, oldest first, each with that moment.
    using PointerReading = std::function<void(uint64_t at, std::optional<QPointF> location)>;
    std::function<void(uint64_t now, const PointerReading& reading)> pointerLocation;
    WindowServer* geometryWindows = nullptr; // geometry thread
    WindowServer* mainWindows = nullptr;     // main thread
    SystemCursor* cursor = nullptr;
    AccessibilityFocus* focus = nullptr;
    StepTargetSampler* steps = &StepTargetSampler::none();
    KeyboardLayouts* layouts = nullptr;
    InputRecorderTimers* timers = nullptr;
    std::function<uint64_t()> now = InputClock::now;
    std::function<uint64_t()> hostTicks = InputClock::hostTicks;
    int32_t ownPID = 0;
};

} // namespace vido
