#pragma once

#include "base/SerialExecutor.h"

#include <QByteArray>

#include <functional>
#include <optional>
#include <vector>

namespace vido {

// The kinds of samples a capture stream delivers.
enum class CaptureOutputType { screen, audio, microphone };

struct AudioSampleFormat {
    bool isFloat = true;
    int bitsPerChannel = 32;
};

// One delivery of samples: buffers of interleaved samples and their format;
// without a format the buffer is not usable.
struct AudioSampleBuffer {
    std::optional<AudioSampleFormat> format;
    std::vector<QByteArray> buffers;
};

// Turns a segment's microphone samples into a level from 0 to 1, at most one
// every 70 ms, on its own serial queue; `update` is called on that queue.
class MicrophoneMeter {
public:
    using Clock = std::function<double()>; // monotonic seconds

    explicit MicrophoneMeter(std::function<void(double)> update, Clock clock = {});

    // Called by the stream from any thread; the work runs on the queue.
    void receive(CaptureOutputType type, AudioSampleBuffer buffer);
    SerialExecutor& queue() { return queue_; }

    // −55 dBFS and below read 0, full scale reads 1, linear in decibels.
    static double level(const std::vector<QByteArray>& buffers, AudioSampleFormat format);

private:
    void measure(const AudioSampleBuffer& buffer);

    std::function<void(double)> update_;
    Clock clock_;
    double lastUpdate_ = 0; // only touched on the queue
    SerialExecutor queue_{"mic-meter"}; // last: joined before the rest goes
};

} // namespace vido
