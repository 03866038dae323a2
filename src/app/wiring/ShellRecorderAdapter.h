#pragma once

#include "app/shell/core/ShellServices.h"
#include "recording/Recorder.h"

namespace vido {

// The recorder's phase as the quit flow tells it apart.
RecorderActivity shellActivity(RecorderPhase phase);

// The recorder as the quit flow sees it.
class ShellRecorderAdapter final : public ShellRecorder {
public:
    explicit ShellRecorderAdapter(Recorder& recorder) : recorder_(recorder) {}

    RecorderActivity activity() const override { return shellActivity(recorder_.phase()); }
    QString status() const override { return recorder_.status(); }
    bool takeSaveFailed() const override { return recorder_.takeSaveFailed(); }
    void cancelCountdown() override { recorder_.cancelCountdown(); }
    QCoro::Task<> stopRecording() override { return recorder_.stopRecording(); }

private:
    Recorder& recorder_;
};

} // namespace vido
