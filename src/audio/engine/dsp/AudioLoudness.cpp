#include "audio/engine/dsp/AudioLoudness.h"

#include "base/Background.h"
#include "audio/engine/dsp/AudioBuffer.h"
#include "audio/engine/dsp/AudioFile.h"
#include "base/Cancelled.h"

#include <algorithm>
#include <cmath>

namespace vido {

AudioLoudness AudioLoudness::fromJson(const json::Node& node)
{
    return {node.getOptional<double>("momentary"), node.getOptional<double>("shortTerm"), node.getOptional<double>("integrated"),
            node.getOptional<double>("range"), node.getOptional<double>("truePeak")};
}

void AudioLoudness::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("momentary", momentary);
    writer.field("shortTerm", shortTerm);
    writer.field("integrated", integrated);
    writer.field("range", range);
    writer.field("truePeak", truePeak);
    writer.endObject();
}

AudioLoudness AudioLoudness::History::loudness(double at) const
{
    if (!std::isfinite(at) || at < 0)
        return summary;
    // Clamped in floating point before the conversion.
    const double blocks = std::min(std::floor(at / interval), double(energies.size()));
    const auto o = static_cast<size_t>(blocks);
    AudioLoudness result = summary;
    result.momentary = Meter::loudness(energies, 4, o);
    result.shortTerm = Meter::loudness(energies, 30, o);
    return result;
}

AudioLoudness::History AudioLoudness::History::measure(const QString& path, std::optional<Range> range, std::stop_token stop)
{
    auto reader = AudioFile::open(path);
    const double rate = reader->sampleRate();
    const int64_t length = reader->length();
    Meter meter(reader->channels(), rate);
    AudioBuffer buffer(reader->channels(), Meter::chunkFrames);
    int64_t stopFrame = length;
    if (range) {
        const auto frameAt = [&](double seconds) {
            const double frame = std::trunc(rate * seconds);
            return std::isnan(frame) ? int64_t(0) : static_cast<int64_t>(std::clamp(frame, 0.0, double(length)));
        };
        reader->seek(frameAt(range->start));
        stopFrame = frameAt(range->end);
    }
    while (reader->position() < stopFrame) {
        throwIfStopped(stop);
        const int want = static_cast<int>(std::min<int64_t>(stopFrame - reader->position(), Meter::chunkFrames));
        const int got = reader->read(buffer.channels(), want);
        if (got <= 0)
            break;
        meter.process(buffer.channels(), got);
    }
    return meter.history();
}

AudioLoudness AudioLoudness::measure(const QString& path, std::optional<Range> range, std::stop_token stop)
{
    return History::measure(path, range, stop).summary;
}

QCoro::Task<AudioLoudness> AudioLoudness::measureInBackground(QString path, std::optional<Range> range, std::stop_token stop)
{
    // Named, never a temporary inside co_await: GCC 12 destroys such temporaries twice.
    auto work = [path, range, stop] { return measure(path, range, stop); };
    auto task = inBackground(work, BackgroundPriority::utility);
    co_return co_await std::move(task);
}

} // namespace vido
