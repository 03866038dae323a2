#include "audio/engine/mix/AudioWorkshopMeter.h"

#include "audio/engine/dsp/AudioBuffer.h"
#include "audio/engine/mix/AudioMix.h"
#include "audio/engine/mix/AudioWorkshopMix.h"
#include "base/Cancelled.h"
#include "composition/AudioReader.h"
#include "platform/media/AudioDecoder.h"

#include <cmath>

namespace vido {

namespace {

constexpr int blockFrames = 960;
constexpr int readFrames = 32768;

} // namespace

AudioWaveform::Level AudioWorkshopMeter::level(double seconds) const
{
    if (!std::isfinite(seconds) || seconds < 0)
        return {};
    const double index = std::floor(seconds / blockSeconds);
    return index < double(levels.size()) ? levels[size_t(index)] : AudioWaveform::Level();
}

AudioWorkshopMeter AudioWorkshopMeter::measure(const EditorVideo::RenderPlan& plan,
                                               const std::shared_ptr<const AudioMixProcessor>& mix, std::stop_token stop)
{
    AudioWorkshopMeter meter;
    meter.normalizationLimited = AudioWorkshopMix::isLevelLimited(plan.asset);
    if (plan.asset.asComposition().tracks(media::TrackKind::audio).isEmpty())
        return meter;
    const double duration = plan.range.duration.seconds();
    if (!std::isfinite(duration) || duration <= 0)
        return meter;

    std::shared_ptr<const AudioMixProcessor> fresh = mix;
    if (const auto* ours = dynamic_cast<const AudioMix*>(mix.get()))
        fresh = ours->clone();
    AudioReader reader(plan, {.realTime = false, .mix = fresh}, stop);
    const auto n = size_t(std::ceil(duration / blockSeconds));
    std::vector<float> peak(n, 0.0f);
    std::vector<float> sum(n, 0.0f);
    std::vector<int64_t> count(n, 0);
    AudioLoudness::Meter loudness(2, media::AudioDecoder::sampleRate);
    AudioBuffer block(2, readFrames);
    const int64_t total = reader.sampleCount();
    for (int64_t start = 0; start < total;) {
        throwIfStopped(stop);
        const int frames = int(std::min<int64_t>(readFrames, total - start));
        AudioWorkshopMix::readBlock(reader, start, frames, block);
        loudness.process(block.channels(), frames);
        for (int i = 0; i < frames; ++i) {
            const size_t index = size_t((start + i) / blockFrames);
            if (index >= n)
                break;
            for (int c = 0; c < 2; ++c) {
                const float s = block.channel(c)[i];
                peak[index] = std::max(peak[index], std::abs(s));
                sum[index] += s * s;
            }
            count[index] += 2;
        }
        start += frames;
    }
    meter.levels.resize(n);
    for (size_t i = 0; i < n; ++i)
        meter.levels[i] = {peak[i], std::sqrt(sum[i] / float(std::max<int64_t>(count[i], 1)))};
    meter.loudness = loudness.history();
    return meter;
}

} // namespace vido
