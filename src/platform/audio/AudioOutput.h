#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

struct pa_simple;

namespace vido {

// 48 kHz stereo float playback on the sound server's default sink, fed from
// a callback on the output's own thread. Its clock is the sample being
// heard: written minus what the server still holds, as it reports.
class AudioOutput {
public:
    static constexpr int sampleRate = 48000;
    // Fills `frames` interleaved stereo frames.
    using Source = std::function<void(float* interleaved, int64_t frames)>;

    // None when no sound server answers.
    static std::unique_ptr<AudioOutput> open();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Starts feeding from `source`; the clock starts at 0.
    void start(Source source);
    // Stops and drops what is queued; returns once the source is no longer called.
    void stop();
    // Seconds of sound heard since `start`, moved on to this moment.
    double heardSeconds() const;

private:
    explicit AudioOutput(pa_simple* stream);
    void feed(std::stop_token stop, Source source);

    pa_simple* stream_;
    std::jthread thread_;
    std::atomic<int64_t> written_{0};   // frames
    std::atomic<int64_t> latency_{0};   // microseconds
    std::atomic<int64_t> stampedAt_{0}; // steady nanoseconds of the last report
    int64_t startedAt_ = 0;
};

} // namespace vido
