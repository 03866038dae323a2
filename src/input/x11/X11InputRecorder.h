#pragma once

#include "input/InputRecorder.h"
#include "input/x11/LiveInputTimers.h"
#include "platform/input/X11Pointer.h"

namespace vido {

// An input recorder on this X display, with the services it talks to.
// Needs a QGuiApplication; created on the main thread.
class X11InputRecorder {
public:
    // `steps` names click targets; it must outlive the recorder.
    explicit X11InputRecorder(InputRecorder::Config config, StepTargetSampler& steps = StepTargetSampler::none());

    InputRecorder& recorder() { return *recorder_; }

private:
    std::unique_ptr<InputTap> tap_;
    X11Pointer pointer_;
    std::unique_ptr<WindowServer> geometryWindows_;
    std::unique_ptr<WindowServer> mainWindows_;
    std::unique_ptr<SystemCursor> cursor_;
    LiveInputTimers timers_;
    // Destroyed first: it stops before its services go.
    std::unique_ptr<InputRecorder> recorder_;
};

} // namespace vido
