#pragma once

#include "platform/capture/CaptureService.h"
#include "platform/capture/PulseAudioSource.h"
#include "platform/capture/ScreenGrabber.h"
#include "platform/capture/SegmentWriter.h"

#include <mutex>

namespace vido {

// One running capture: the grabber and the sound sources feed the segment
// writer. Whoever ends the stream (a stop, a lost source, a failed write)
// starts the one finisher thread, which takes the last frame, closes the
// file and reports the outcome.
class X11CaptureStream : public CaptureStream {
public:
    X11CaptureStream(const CaptureFilter& filter, const StreamConfiguration& configuration, const QString& file,
                     CaptureStreamEvents& events);
    ~X11CaptureStream() override;

    void stop() override;
    uint64_t droppedFrames() const override;

private:
    void sourceLost(const Error& error);
    void finish();

    CaptureStreamEvents& events_;
    std::unique_ptr<SegmentWriter> writer_;
    std::unique_ptr<PulseAudioSource> system_;
    std::unique_ptr<PulseAudioSource> microphone_;
    std::unique_ptr<ScreenGrabber> grabber_;
    std::mutex mutex_; // guards the two flags and the finisher's start
    bool ending_ = false;
    bool lostReported_ = false;
    std::thread finisher_;
};

} // namespace vido
