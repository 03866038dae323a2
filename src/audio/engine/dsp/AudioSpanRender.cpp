#include "audio/engine/dsp/AudioSpanRender.h"

#include "audio/engine/dsp/AudioEffectPCMWriter.h"
#include "base/Cancelled.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <thread>

namespace vido::AudioSpanRender {

namespace {

constexpr int blockFrames = 32768;

// Sends a span's render output on: the pre-roll to `settle`, the span's own
// frames to `out`, the look-ahead's nowhere.
class SpanSink : public AudioSink {
public:
    SpanSink(AudioSink& out, AudioSink* settle, int channels, int64_t early, int64_t length)
        : out_(out)
        , settle_(settle)
        , shifted_(size_t(channels))
        , early_(early)
        , length_(length)
    {
    }

    void write(const float* const* channels, int frames) override
    {
        int done = 0;
        if (index_ < early_) {
            done = int(std::min<int64_t>(frames, early_ - index_));
            if (settle_)
                settle_->write(channels, done);
        }
        const int64_t at = index_ + done - early_;
        if (done < frames && at < length_) {
            for (size_t c = 0; c < shifted_.size(); ++c)
                shifted_[c] = channels[c] + done;
            out_.write(shifted_.data(), int(std::min<int64_t>(frames - done, length_ - at)));
        }
        index_ += frames;
    }

private:
    AudioSink& out_;
    AudioSink* settle_;
    std::vector<const float*> shifted_;
    int64_t early_;
    int64_t length_;
    int64_t index_ = 0;
};

} // namespace

std::vector<Span> split(int64_t total, int count, int64_t minimum)
{
    const int64_t units = (std::max<int64_t>(total, 0) + grid - 1) / grid;
    const int64_t most = std::max<int64_t>(1, std::min<int64_t>(count, total / std::max<int64_t>(minimum, 1)));
    const int64_t spans = std::max<int64_t>(1, std::min(most, units));
    std::vector<Span> result;
    int64_t start = 0;
    for (int64_t i = 0; i < spans; ++i) {
        const int64_t end = i + 1 == spans ? total : std::min(total, (units * (i + 1) / spans) * grid);
        result.push_back({start, end});
        start = end;
    }
    return result;
}

void forEach(const std::vector<Span>& spans, const std::function<void(size_t index)>& work)
{
    if (spans.size() == 1) {
        work(0);
        return;
    }
    std::mutex lock;
    std::exception_ptr failure;
    std::vector<std::thread> threads;
    threads.reserve(spans.size());
    for (size_t index = 0; index < spans.size(); ++index) {
        threads.emplace_back([&, index] {
            try {
                work(index);
            } catch (...) {
                const std::lock_guard guard(lock);
                if (!failure)
                    failure = std::current_exception();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    if (failure)
        std::rethrow_exception(failure);
}

void render(const Source& source, int64_t total, const Span& span, const QList<AudioEffect>& effects, int channels,
            double sampleRate, AudioSink& out, AudioSink* settle, std::stop_token stop)
{
    const int64_t from = std::max<int64_t>(0, span.start - preroll);
    SpanSink sink(out, settle, channels, span.start - from, span.end - span.start);
    AudioEffectPCMWriter writer(sink, {channels, sampleRate}, effects, std::nullopt, {}, std::nullopt, 0);
    // Past the span by the chain's delay, so its last frames are out; at the
    // stream's end the chain flushes with silence as one whole render does.
    const int64_t until = std::min(total, span.end + writer.delay());
    AudioBuffer block(channels, blockFrames);
    for (int64_t at = from; at < until;) {
        throwIfStopped(stop);
        block.frameLength = int(std::min<int64_t>(blockFrames, until - at));
        source(at, block);
        at += block.frameLength;
        writer.write(block);
    }
    if (until == total)
        writer.finish();
}

} // namespace vido::AudioSpanRender
