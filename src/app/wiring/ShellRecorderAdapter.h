#pragma once

#include "app/shell/core/ShellServices.h"
#include "recording/Recorder.h"

namespace vido {

// The recorder as the quit flow sees it.
class ShellRecorderAdapter final : public ShellRecorder {
public:
    explicit ShellRecorderAdapter(Recorder& recorder) : recorder_(recorder) {}

    RecorderPhase phase() const override { return recorder_.phase(); }
    QString status() const override { return recorder_.status(); }
    bool takeSaveFailed() const override { return recorder_.takeSaveFailed(); }
    void cancelCountdown() override { recorder_.cancelCountdown(); }
    QCoro::Task<> stopRecording() override { return recorder_.stopRecording(); }

private:
    Recorder& recorder_;
};

} // namespace vido
