#include "render/effects/ClickTrackMix.h"

#include <algorithm>
#include <cmath>

namespace vido::ClickTrackMix {

QList<OutputClick::Hit> audibleHits(const PointerStyle& style, const QList<RecordedClick>& clicks,
                                    const CursorTiming& timing, double frameDuration)
{
    QList<OutputClick> output = timing.outputClicks(clicks);
    if (style.loop && timing.duration() >= 3) {
        const double loopStart = timing.lastFrameTime(frameDuration)
            - fieldOf(&PointerStyle::CursorLoop::duration).range->clamped(style.loop->duration);
        output.removeIf([&](const OutputClick& click) { return click.time >= loopStart; });
    }
    return OutputClick::hits(output);
}

float baseGain(const PointerStyle& style)
{
    const FieldRange volumes = *fieldOf(&PointerStyle::clickVolume).range;
    const double volume = volumes.clamped(style.clickVolume.value_or(PointerStyle::defaultClickVolume));
    return float(std::pow(10.0, volume / 20));
}

int64_t frameCount(double duration)
{
    return std::max<int64_t>(0, int64_t(std::ceil(duration * sampleRate)));
}

Mixer::Mixer(std::vector<float> sound, QList<OutputClick::Hit> hits, float gain)
    : sound_(std::move(sound))
    , hits_(std::move(hits))
    , gain_(gain)
{
    const double frames = double(sound_.size());
    for (const OutputClick::Hit& hit : hits_) {
        starts_.append(int64_t(std::round(hit.time * sampleRate)));
        lengths_.append(frames > 1 ? int64_t((frames - 1) / hit.pitch) : 0);
    }
}

void Mixer::render(int64_t first, std::span<float> block)
{
    std::fill(block.begin(), block.end(), 0.0f);
    const int64_t end = first + int64_t(block.size());
    while (next_ < hits_.size() && starts_[next_] + lengths_[next_] <= first)
        ++next_;
    for (qsizetype h = next_; h < hits_.size(); ++h) {
        const int64_t s = starts_[h];
        if (s >= end)
            break;
        const float r = float(hits_[h].pitch);
        const float level = gain_ * float(std::pow(10.0, hits_[h].decibels / 20));
        const int64_t stop = std::min(s + lengths_[h], end);
        for (int64_t l = std::max(s, first); l < stop; ++l) {
            const float p = r * float(l - s);
            const size_t i = std::min(size_t(p), sound_.size() - 2); // float rounding at the tail
            const float t = p - float(i);
            block[size_t(l - first)] += ((1 - t) * sound_[i] + t * sound_[i + 1]) * level;
        }
    }
}

} // namespace vido::ClickTrackMix
