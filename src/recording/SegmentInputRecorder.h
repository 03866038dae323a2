#pragma once

#include "input/InputRecorder.h"

#include <QCoroTask>

#include <functional>
#include <memory>

namespace vido {

// The input recorder of one segment as the recorder drives it: prepared
// before the capture, started at the capture's first frame, drained and
// stopped when the capture has finished.
class SegmentInputRecorder {
public:
    virtual ~SegmentInputRecorder() = default;
    virtual QCoro::Task<bool> prepare() = 0;
    virtual void start(uint64_t origin) = 0;
    virtual QCoro::Task<> drainStepSampling() = 0;
    virtual InputRecording stop(const std::function<void(const InputDiagnostics&)>& diagnostics) = 0;
};

using SegmentInputRecorderFactory = std::function<std::unique_ptr<SegmentInputRecorder>(InputRecorder::Config)>;

} // namespace vido
