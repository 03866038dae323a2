#include "audio/engine/dsp/AudioEditDSP.h"

#include "audio/engine/dsp/AudioEffectDSP.h"

#include <algorithm>
#include <cmath>

namespace vido {

namespace {

double trackGain(double gain) { return std::isnan(gain) ? 0.0 : std::clamp(gain, 0.0, 8.0); }

} // namespace

AudioEditDSP::AudioEditDSP(const AudioTrackEdits& e) : edits(e)
{
    for (const auto& region : e.regions) {
        if (std::isfinite(region.start) && std::isfinite(region.end) && region.start < region.end)
            regions.append(region);
    }
    for (const auto& point : e.envelope) {
        if (std::isfinite(point.time) && std::isfinite(point.dB))
            points.append(point);
    }
    std::stable_sort(points.begin(), points.end(), [](const GainPoint& a, const GainPoint& b) { return a.time < b.time; });
}

float AudioEditDSP::gain(double t) const
{
    if (edits.mute)
        return 0;
    double level = edits.clipGainDB.value_or(0);
    if (!points.isEmpty()) {
        if (t <= points.first().time) {
            level += points.first().dB;
        } else if (t >= points.last().time) {
            level += points.last().dB;
        } else {
            const auto k = std::upper_bound(points.begin(), points.end(), t, [](double v, const GainPoint& p) { return v < p.time; });
            const GainPoint& a = *(k - 1);
            const GainPoint& b = *k;
            level += a.dB + (b.dB - a.dB) * (t - a.time) / (b.time - a.time);
        }
    }
    double d = 1;
    for (const auto& region : regions) {
        if (!(region.start <= t && t < region.end))
            continue;
        if (region.mute)
            return 0;
        level += region.gainDB;
        if (!region.wordGainDB) {
            if (region.fadeIn > 0)
                d *= std::min((t - region.start) / region.fadeIn, 1.0);
            if (region.fadeOut > 0)
                d *= std::min((region.end - t) / region.fadeOut, 1.0);
        } else {
            double h = 1;
            if (region.fadeIn > 0)
                h = std::min(h, (t - region.start) / region.fadeIn);
            if (region.fadeOut > 0)
                h = std::min(h, (region.end - t) / region.fadeOut);
            level += *region.wordGainDB * h;
        }
    }
    return static_cast<float>(d * trackGain(edits.gain) * std::pow(10.0, std::min(level, 48.0) / 20));
}

float AudioEditDSP::constantFactor() const
{
    return AudioEffectDSP::linearGain(std::min(edits.clipGainDB.value_or(0), 48.0)) * static_cast<float>(trackGain(edits.gain));
}

void AudioEditDSP::apply(float* const* channels, int channelCount, int frames, int64_t start, double sampleRate) const
{
    if (frames <= 0)
        return;
    if (edits.mute) {
        for (int c = 0; c < channelCount; ++c)
            std::fill(channels[c], channels[c] + frames, 0.0f);
        return;
    }
    const double from = double(start) / sampleRate;
    const double to = double(start + frames) / sampleRate;
    const bool varies = !points.isEmpty()
        || std::any_of(regions.begin(), regions.end(), [&](const AudioRegionEdit& r) { return r.start < to && from < r.end; });
    if (!varies) {
        const float factor = constantFactor();
        if (factor == 1)
            return;
        for (int c = 0; c < channelCount; ++c) {
            float* __restrict x = channels[c];
            for (int i = 0; i < frames; ++i)
                x[i] *= factor;
        }
        return;
    }
    gains_.resize(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        gains_[static_cast<size_t>(i)] = gain(double(start + i) / sampleRate);
    const float* __restrict g = gains_.data();
    for (int c = 0; c < channelCount; ++c) {
        float* __restrict x = channels[c];
        for (int i = 0; i < frames; ++i)
            x[i] *= g[i];
    }
}

namespace {

AudioTrackEdits beforeChain(const AudioTrackEdits& edits)
{
    AudioTrackEdits before;
    before.clipGainDB = edits.clipGainDB;
    for (const auto& region : edits.regions) {
        if (region.gainDB == 0)
            continue;
        auto copy = region;
        copy.mute = false;
        copy.fadeIn = 0;
        copy.fadeOut = 0;
        copy.wordGainDB.reset();
        before.regions.append(copy);
    }
    return before;
}

AudioTrackEdits afterChain(const AudioTrackEdits& edits)
{
    AudioTrackEdits after = edits;
    after.clipGainDB.reset();
    after.regions.clear();
    for (const auto& region : edits.regions) {
        if (!(region.wordGainDB || region.mute || region.fadeIn > 0 || region.fadeOut > 0))
            continue;
        auto copy = region;
        copy.gainDB = 0;
        after.regions.append(copy);
    }
    return after;
}

} // namespace

AudioTrackSignalFlow::AudioTrackSignalFlow(const AudioTrackEdits& edits)
    : before(edits)
{
    const bool chain = std::any_of(edits.effects.begin(), edits.effects.end(), [](const AudioEffect& e) { return e.isActive(); });
    if (edits.legacyPreChainAutomation.value_or(false) || !chain)
        return;
    before = AudioEditDSP(beforeChain(edits));
    after.emplace(afterChain(edits));
}

} // namespace vido
