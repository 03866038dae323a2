#include "audio/engine/cache/AudioRoomFill.h"

#include "audio/engine/dsp/AudioBuffer.h"

#include <algorithm>
#include <cmath>

namespace vido {

namespace {

constexpr double shortestRoomTone = 0.22;
constexpr double longestRoomTone = 12;
constexpr double overlapSeconds = 0.05;
constexpr double grainSeconds = 0.45;
constexpr double fadeSeconds = 0.02;
constexpr double levelSeconds = 0.12;

// SplitMix64's output function.
uint64_t mix(uint64_t x)
{
    uint64_t z = x + 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

float rmsOf(const float* x, int frames)
{
    float sum = 0;
    for (int i = 0; i < frames; ++i)
        sum += x[i] * x[i];
    return std::sqrt(sum / float(frames));
}

// The RMS of channel 0 over `frames` frames from `at` on; none when nothing arrives.
std::optional<float> levelAt(AudioFileReader& file, AudioBuffer& buffer, int64_t at, int frames)
{
    file.seek(at);
    const int got = file.readFully(buffer.channels(), frames);
    if (got <= 0)
        return std::nullopt;
    return rmsOf(buffer.channel(0), got);
}

} // namespace

std::unique_ptr<AudioRoomFill> AudioRoomFill::make(AudioFileReader& file, const std::optional<AudioRoomTone>& roomTone,
                                                   const QList<AudioRegionEdit>& regions)
{
    const double rate = file.sampleRate();
    const int64_t length = file.length();
    const double seconds = double(length) / rate;
    std::unique_ptr<AudioRoomFill> fill(new AudioRoomFill);
    for (AudioRegionEdit region : regions) {
        if (!region.fillRoomTone.value_or(false) || !std::isfinite(region.start) || !std::isfinite(region.end))
            continue;
        region.start = std::clamp(region.start, 0.0, seconds);
        region.end = std::clamp(region.end, 0.0, seconds);
        if (region.start < region.end)
            fill->regions_.append(region);
    }
    if (fill->regions_.isEmpty() || !roomTone || !std::isfinite(roomTone->start) || !std::isfinite(roomTone->end))
        return nullptr;

    const auto frameAt = [&](double time) { return static_cast<int64_t>(std::clamp(rate * time, 0.0, double(length))); };
    const int64_t a = frameAt(roomTone->start);
    const int64_t b = frameAt(roomTone->end);
    if (b - a < static_cast<int64_t>(shortestRoomTone * rate))
        return nullptr;
    const int count = static_cast<int>(std::min<int64_t>(b - a, static_cast<int64_t>(longestRoomTone * rate)));
    AudioBuffer buffer(file.channels(), count);
    file.seek(a);
    const int read = file.readFully(buffer.channels(), count);
    if (read < count)
        return nullptr;
    for (int c = 0; c < file.channels(); ++c)
        fill->room_.emplace_back(buffer.channel(c), buffer.channel(c) + read);

    fill->rate_ = rate;
    fill->overlap_ = static_cast<int>(overlapSeconds * rate);
    fill->grain_ = std::min(read / 2, static_cast<int>(grainSeconds * rate));
    fill->fade_ = std::max(1, static_cast<int>(fadeSeconds * rate));
    if (fill->grain_ - fill->overlap_ < fill->overlap_ || fill->grain_ - fill->overlap_ < 1)
        return nullptr;

    const float roomRMS = rmsOf(fill->room_[0].data(), read);
    const int window = std::min(count, static_cast<int>(levelSeconds * rate));
    const auto reach = static_cast<int64_t>(levelSeconds * rate);
    for (const AudioRegionEdit& region : fill->regions_) {
        std::optional<float> before;
        std::optional<float> after;
        const auto at = static_cast<int64_t>(rate * region.start);
        if (at - reach >= 0 && at <= length)
            before = levelAt(file, buffer, at - reach, window);
        const auto to = static_cast<int64_t>(rate * region.end);
        if (to >= 0 && to + reach <= length)
            after = levelAt(file, buffer, to, window);
        float local = roomRMS;
        if (before && after)
            local = std::min(*before, *after);
        else if (before || after)
            local = before ? *before : *after;
        const bool matches = local < 2.5f * roomRMS && 0.25f * roomRMS < local && roomRMS > 1e-8f;
        fill->scales_.push_back(matches ? local / roomRMS : 1.0f);
    }
    return fill;
}

void AudioRoomFill::fill(float* const* channels, int frameCount, int64_t startFrame) const
{
    const int64_t hop = grain_ - overlap_;
    const auto positions = uint64_t(room_[0].size()) - uint64_t(grain_) + 1;
    for (qsizetype i = 0; i < regions_.size(); ++i) {
        const int64_t d = std::llround(rate_ * regions_[i].start);
        const int64_t e = std::llround(rate_ * regions_[i].end);
        int64_t from = std::max(d, startFrame);
        const int64_t until = std::min(startFrame + frameCount, e);
        const uint64_t seed = uint64_t(d) * 0xbf58476d1ce4e5b9ULL;
        const float scale = scales_[size_t(i)];
        while (from < until) {
            const int64_t grainIndex = (from - d) / hop;
            const auto q = size_t(mix(uint64_t(grainIndex) ^ seed) % positions);
            const auto p = size_t(mix(uint64_t(std::max<int64_t>(grainIndex - 1, 0)) ^ seed) % positions);
            const int64_t grainEnd = std::min(d + (grainIndex + 1) * hop, until);
            for (int64_t j = from; j < grainEnd; ++j) {
                const int64_t u = j - d;
                const auto k = size_t(u - grainIndex * hop);
                const auto v = size_t(j - startFrame);
                const float w = float(std::min({u, int64_t(fade_), e - j - 1})) / float(fade_);
                const float t = float(k) / float(overlap_);
                const float gIn = std::sqrt(std::min(t, 1.0f));
                const float gOut = std::sqrt(std::max(1 - t, 0.0f));
                for (size_t c = 0; c < room_.size(); ++c) {
                    float s = room_[c][q + k];
                    if (grainIndex > 0 && k < size_t(overlap_))
                        s = gIn * s + gOut * room_[c][p + size_t(hop) + k];
                    float& x = channels[c][v];
                    x = x + w * (scale * s - x);
                }
            }
            from = grainEnd;
        }
    }
}

} // namespace vido
