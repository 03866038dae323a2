#pragma once

#include "platform/capture/CaptureService.h"
#include "recording/CaptureOutputEvents.h"
#include "recording/MicrophoneMeter.h"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <memory>

namespace vido {

// Carries one segment's capture reports from the stream's threads to the
// main thread. Only what must be read at the moment of the report is read
// there (the start's stamp, the error's text); the handling runs later on
// the main thread, after `context` (the recorder) has been checked. The
// microphone's samples go straight to the segment's meter.
class CaptureEventBridge : public CaptureStreamEvents {
public:
    CaptureEventBridge(QObject* context, CaptureOutputEvents& handler, std::shared_ptr<MicrophoneMeter> meter);

    // The stream these reports come from, set right after it was started.
    void setStream(const CaptureStream* stream) { stream_->store(stream); }

    void recordingStarted(uint64_t monotonicNanoseconds) override;
    void recordingFinished() override;
    void recordingFailed(const Error& error) override;
    void streamStopped(const Error& error) override;
    void microphoneSamples(const float* samples, size_t frames, int channels) override;

private:
    template <class F> void onMainThread(F work);

    QPointer<QObject> context_;
    CaptureOutputEvents& handler_;
    std::shared_ptr<MicrophoneMeter> meter_;
    // Shared with the queued work, which may run after the bridge is gone.
    std::shared_ptr<std::atomic<const CaptureStream*>> stream_ = std::make_shared<std::atomic<const CaptureStream*>>(nullptr);
};

} // namespace vido
