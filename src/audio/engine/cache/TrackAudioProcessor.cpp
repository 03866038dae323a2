#include "audio/engine/cache/TrackAudioProcessor.h"

#include <algorithm>
#include <cmath>

namespace vido {

namespace {

constexpr double fade = 0.015;

} // namespace

TrackAudioProcessor::TrackAudioProcessor(bool processVoice, bool compress, QList<double> seams, bool second)
    : processVoice_(processVoice)
    , compress_(compress)
    , seams_(std::move(seams))
    , second_(second)
{
}

void TrackAudioProcessor::prepare(const StreamFormat& format)
{
    isFloat32_ = format.linearPCM && format.isFloat && format.bitsPerChannel == 32;
    sampleRate_ = std::max(format.sampleRate, 1.0);
    const float f = float(sampleRate_);
    highPassCoefficient_ = std::exp(-534.07074f / f);
    release_ = std::exp(-1.0f / (f * 0.055f));
    open_ = 1.0f - std::exp(-1.0f / (f * 0.002f));
    close_ = 1.0f - std::exp(-1.0f / (f * 0.095f));
    reset();
}

void TrackAudioProcessor::reset()
{
    channels_.fill(Channel{});
}

void TrackAudioProcessor::process(std::span<const Buffer> buffers, int frames, double time)
{
    if (!isFloat32_)
        return;
    if (processVoice_)
        shapeVoice(buffers, frames);
    if (!seams_.isEmpty() && std::isfinite(time))
        applySeamFades(buffers, frames, time);
}

void TrackAudioProcessor::shapeVoice(std::span<const Buffer> buffers, int frames)
{
    int c = 0;
    for (const Buffer& buffer : buffers) {
        const int k = buffer.channels;
        if (k <= 0)
            continue;
        if (c + k > maxChannels || !buffer.data) {
            c += k;
            continue;
        }
        const int64_t m = std::min<int64_t>(frames, (buffer.bytes / 4) / k);
        for (int q = 0; q < k; ++q) {
            Channel& s = channels_[size_t(c + q)];
            float* x = buffer.data + q;
            for (int64_t i = 0; i < m; ++i, x += k) {
                const float hp = highPassCoefficient_ * (s.highPass + *x - s.previousInput);
                s.previousInput = *x;
                s.highPass = hp;
                const float decayed = s.peak * release_;
                s.peak = std::abs(hp) <= decayed ? decayed : std::abs(hp);
                const float t = (s.peak - 0.004f) / 0.019f;
                const float target = t >= 0 ? std::min(t, 1.0f) * 0.84f + 0.16f : 0.16f;
                s.gain += (s.gain < target ? open_ : close_) * (target - s.gain);
                float y = hp * s.gain;
                if (compress_) {
                    const float a = std::max(s.peak, 0.17f);
                    const float ct = ((a - 0.17f) / 2.6f + 0.17f) / a;
                    s.compressorGain += (ct < s.compressorGain ? open_ : close_) * (ct - s.compressorGain);
                    y = std::min(std::max(y * s.compressorGain * 1.6f, -0.98f), 0.98f);
                }
                *x = y;
            }
        }
        c += k;
    }
}

void TrackAudioProcessor::applySeamFades(std::span<const Buffer> buffers, int frames, double time)
{
    const qsizetype count = seams_.size();
    const qsizetype lo = std::upper_bound(seams_.begin(), seams_.end(), time) - seams_.begin();
    if (lo == count && activeIn(lo))
        return;
    if (lo < count && activeIn(lo) && time + frames / sampleRate_ <= seams_[lo] - fade)
        return;
    for (const Buffer& buffer : buffers) {
        const int k = buffer.channels;
        if (k <= 0 || !buffer.data)
            continue;
        const int64_t m = std::min<int64_t>(frames, (buffer.bytes / 4) / k);
        qsizetype j = lo;
        for (int64_t i = 0; i < m; ++i) {
            const double tau = time + double(i) / sampleRate_;
            while (j < count && seams_[j] <= tau)
                ++j;
            float g;
            if (j == count) {
                g = activeIn(j) ? 1.0f : 0.0f;
            } else {
                const double w = (tau - seams_[j] + fade) / fade;
                if (w < 0) {
                    g = activeIn(j) ? 1.0f : 0.0f;
                } else {
                    const float clamped = float(std::min(w, 1.0));
                    g = activeIn(j) ? 1.0f - clamped : clamped;
                }
            }
            float* frame = buffer.data + i * k;
            for (int q = 0; q < k; ++q)
                frame[q] *= g;
        }
    }
}

} // namespace vido
