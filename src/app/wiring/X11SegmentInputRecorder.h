#pragma once

#include "input/x11/X11InputRecorder.h"
#include "recording/SegmentInputRecorder.h"

namespace vido {

// A segment's input recorder on this X display.
class X11SegmentInputRecorder final : public SegmentInputRecorder {
public:
    X11SegmentInputRecorder(InputRecorder::Config config, StepTargetSampler& steps)
        : input_(std::move(config), steps)
    {
    }

    QCoro::Task<bool> prepare() override;
    void start(uint64_t origin) override { input_.recorder().start(origin); }
    QCoro::Task<> drainStepSampling() override;
    InputRecording stop(const std::function<void(const InputDiagnostics&)>& diagnostics) override
    {
        return input_.recorder().stop(diagnostics);
    }

private:
    X11InputRecorder input_;
};

} // namespace vido
