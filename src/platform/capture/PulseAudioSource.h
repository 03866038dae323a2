#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

struct pa_threaded_mainloop;
struct pa_context;
struct pa_stream;

namespace vido {

struct PulseAudioFormat {
    int rate = 48000;
    int channels = 2;
    int fragmentFrames = 480;
};

// Records one PulseAudio source (a device name, "@DEFAULT_MONITOR@" for
// system audio, empty for the default microphone) as interleaved float, by
// default stereo at 48 kHz in 10 ms fragments. Each fragment carries the CLOCK_MONOTONIC
// moment its first sample was taken: the time it is read minus the stream's
// latency. Reading starts once the server has reported timing asked for after
// the first sound arrived (or 100 ms of sound waits): timing from before the
// source ran can be tens of milliseconds off, and the writer would patch the
// shift with silence. Callbacks run on the sound server's thread of this source.
class PulseAudioSource {
public:
    using Samples = std::function<void(std::vector<float>, uint64_t stamp)>;
    using Format = PulseAudioFormat;

    // Connects and starts recording; throws Error when the sound server
    // cannot be reached or the source cannot be recorded.
    PulseAudioSource(const QString& device, Samples samples, std::function<void()> lost, Format format = {});
    ~PulseAudioSource();
    PulseAudioSource(const PulseAudioSource&) = delete;
    PulseAudioSource& operator=(const PulseAudioSource&) = delete;

    // Ends recording; no callback follows.
    void stop();

private:
    static void contextChanged(pa_context* context, void* self);
    static void streamChanged(pa_stream* stream, void* self);
    static void readable(pa_stream* stream, size_t bytes, void* self);
    static void timed(pa_stream* stream, int success, void* self);
    void read(pa_stream* stream);
    void fail();

    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    Samples samples_;
    Format format_;
    std::function<void()> lost_;
    bool stopped_ = false; // guarded by the main loop's lock
    bool ready_ = false;
    bool timingAsked_ = false; // guarded by the main loop's lock, as is timed_
    bool timed_ = false;
};

} // namespace vido
