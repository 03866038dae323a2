#include "audio/engine/dsp/AudioEffectPCMWriter.h"

#include "audio/engine/dsp/AudioRenderFailure.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vido {

namespace {

constexpr int silenceBlock = 32768;

int64_t syncFrames(double milliseconds, double rate)
{
    const double frames = std::round(milliseconds * rate / 1000);
    // Offsets are ±2 s in practice; anything not finite counts as none.
    if (!std::isfinite(frames))
        return 0;
    return static_cast<int64_t>(std::clamp(frames, -1e15, 1e15));
}

} // namespace

AudioEffectPCMWriter::AudioEffectPCMWriter(AudioSink& file, Format format, const QList<AudioEffect>& effects,
                                           std::optional<AudioEditDSP> automation, const QList<AudioSpectralRegion>& spectralRegions,
                                           std::optional<int64_t> sourceLength, double syncMilliseconds)
    : file_(file)
    , dsp_(effects, format.channels, format.sampleRate)
    , format_(format)
    , automation_(std::move(automation))
    , sync_(syncFrames(syncMilliseconds, format.sampleRate))
    , sourceLength_(sourceLength)
{
    if (!spectralRegions.isEmpty())
        spectral_ = std::make_unique<AudioDenoiser>(spectralRegions, format.channels, format.sampleRate);
    skip_ = delay();
}

int AudioEffectPCMWriter::delay() const { return dsp_.delay() + (spectral_ ? spectral_->latency() : 0); }

void AudioEffectPCMWriter::write(AudioBuffer& buffer)
{
    if (buffer.channelCount() != format_.channels)
        throw AudioRenderCache::Failure::unreadable();
    const int n = buffer.frameLength;
    float* const* channels = buffer.channels();
    if (spectral_) {
        for (int c = 0; c < format_.channels; ++c)
            AudioEffectDSP::silenceNonFinite(channels[c], n);
        spectral_->process(channels, n);
    }
    dsp_.process(channels, n);

    // The chain's first output frames are its delay, not audio.
    const int64_t d = std::min<int64_t>(skip_, n);
    const int64_t oldSkip = skip_;
    skip_ -= d;
    if (oldSkip >= n)
        return;
    if (d > 0) {
        for (int c = 0; c < format_.channels; ++c)
            std::move(channels[c] + d, channels[c] + n, channels[c]);
    }
    const int count = n - static_cast<int>(d);
    if (automation_)
        automation_->apply(channels, format_.channels, count, written_, format_.sampleRate);

    if (written_ == 0 && sync_ >= 1)
        writeSilence(sourceLength_ ? std::min(sync_, *sourceLength_) : sync_);

    const int64_t before = written_;
    const int64_t drop = std::max<int64_t>(-(sync_ + written_), 0);
    written_ += count;
    buffer.frameLength = n;
    if (drop >= count)
        return;
    if (drop > 0) {
        for (int c = 0; c < format_.channels; ++c)
            std::move(channels[c] + drop, channels[c] + count, channels[c]);
    }
    int64_t m = count - drop;
    if (sync_ >= 1) {
        const int64_t room = sourceLength_ ? *sourceLength_ - sync_ - before : std::numeric_limits<int64_t>::max();
        m = std::max<int64_t>(std::min(m, room), 0);
    }
    if (m >= 1)
        file_.write(channels, static_cast<int>(m));
}

void AudioEffectPCMWriter::finish()
{
    // Pushes the last processed frames out of the delay lines.
    int64_t left = delay();
    while (left > 0) {
        const int frames = static_cast<int>(std::min<int64_t>(left, silenceBlock));
        AudioBuffer silence(format_.channels, frames);
        silence.frameLength = frames;
        write(silence);
        left -= frames;
    }
    if (sync_ < 0)
        writeSilence(std::min(-sync_, written_));
}

void AudioEffectPCMWriter::writeSilence(int64_t frames)
{
    if (frames < 1)
        return;
    AudioBuffer silence(format_.channels, static_cast<int>(std::min<int64_t>(frames, silenceBlock)));
    while (frames > 0) {
        const int count = static_cast<int>(std::min<int64_t>(frames, silence.capacity()));
        file_.write(silence.channels(), count);
        frames -= count;
    }
}

} // namespace vido
