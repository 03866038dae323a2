#include "platform/audio/AudioOutput.h"

#include <pulse/simple.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace vido {

namespace {

constexpr int64_t chunkFrames = 480; // 10 ms
// A feed thread (it also decodes) starved for less than this on a busy
// machine does not break the sound: beside six busy loops on its cores 60 ms
// broke it in 8 of 12 plays, 120 ms in 3, 200 and 300 ms in 1.
constexpr uint32_t targetMilliseconds = 200;

int64_t steadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

std::unique_ptr<AudioOutput> AudioOutput::open()
{
    const pa_sample_spec spec{PA_SAMPLE_FLOAT32LE, sampleRate, 2};
    const uint32_t bytesPerMs = sampleRate / 1000 * 2 * sizeof(float);
    // The clock counts what the server holds, so a longer buffer costs no sync.
    const pa_buffer_attr buffer{uint32_t(-1), targetMilliseconds * bytesPerMs, uint32_t(-1), uint32_t(-1),
                                uint32_t(-1)};
    int error = 0;
    pa_simple* stream = pa_simple_new(nullptr, "BRISKTALLOW Vido", PA_STREAM_PLAYBACK, nullptr, "Vorschau", &spec,
                                      nullptr, &buffer, &error);
    if (!stream)
        return nullptr;
    return std::unique_ptr<AudioOutput>(new AudioOutput(stream));
}

AudioOutput::AudioOutput(pa_simple* stream)
    : stream_(stream)
{
}

AudioOutput::~AudioOutput()
{
    stop();
    pa_simple_free(stream_);
}

void AudioOutput::start(Source source)
{
    stop();
    written_ = 0;
    latency_ = 0;
    stampedAt_ = steadyNanoseconds();
    startedAt_ = stampedAt_.load();
    thread_ = std::jthread([this, source = std::move(source)](std::stop_token stop) { feed(stop, source); });
}

void AudioOutput::stop()
{
    if (!thread_.joinable())
        return;
    thread_.request_stop();
    thread_.join();
    int error = 0;
    pa_simple_flush(stream_, &error);
}

void AudioOutput::feed(std::stop_token stop, Source source)
{
    std::vector<float> chunk(chunkFrames * 2);
    while (!stop.stop_requested()) {
        source(chunk.data(), chunkFrames);
        int error = 0;
        if (pa_simple_write(stream_, chunk.data(), chunk.size() * sizeof(float), &error) < 0)
            return;
        const pa_usec_t latency = pa_simple_get_latency(stream_, &error);
        written_ += chunkFrames;
        // Before the server has timing to tell, what was written is taken as
        // still queued in the requested buffer.
        latency_ = latency == pa_usec_t(-1) ? int64_t(targetMilliseconds) * 1000 : int64_t(latency);
        stampedAt_ = steadyNanoseconds();
    }
}

double AudioOutput::heardSeconds() const
{
    const double written = double(written_) / sampleRate;
    const double sinceReport = thread_.joinable() ? (steadyNanoseconds() - stampedAt_) / 1e9 : 0;
    const double heard = written - latency_ / 1e6 + sinceReport;
    // Nothing is heard faster than the time that passed since the start.
    const double elapsed = (steadyNanoseconds() - startedAt_) / 1e9;
    return std::clamp(heard, 0.0, std::min(written, elapsed));
}

} // namespace vido
