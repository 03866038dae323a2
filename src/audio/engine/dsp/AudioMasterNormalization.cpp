#include "audio/engine/dsp/AudioMasterNormalization.h"

#include "audio/engine/dsp/AudioEffectDSP.h"
#include "audio/engine/dsp/AudioNormalizationRules.h"
#include "audio/engine/dsp/AudioSpanRender.h"

#include <algorithm>
#include <thread>

namespace vido {

bool AudioMasterNormalization::normalize(const AudioNormalization& setting, const QString& source, const QString& destination,
                                         std::stop_token stop, std::optional<AudioLoudness> measured)
{
    if (!measured)
        measured = AudioLoudness::measure(source, std::nullopt, stop);
    const auto probe = AudioFile::open(source);
    const int channels = probe->channels();
    const double rate = probe->sampleRate();
    const int64_t total = probe->length();
    const double target = AudioNormalizationRules::targetLoudness(setting);
    const float factor = AudioEffectDSP::linearGain(AudioNormalizationRules::gain(*measured, target));

    AudioEffect::Limiter limiter;
    limiter.ceiling = setting.ceiling;
    limiter.release = AudioEffect::Limiter::defaultRelease;
    const QList<AudioEffect> effects{AudioEffect(AudioEffect::Parameters(limiter))};
    CafWriter file(destination, channels, rate);
    const auto spans = AudioSpanRender::split(total, int(std::thread::hardware_concurrency()));
    AudioSpanRender::forEach(spans, [&](size_t index) {
        const AudioSpanRender::Span span = spans[index];
        auto reader = AudioFile::open(source);
        const auto piece = CafWriter::continuing(destination, channels, rate, span.start);
        const auto scaled = [&](int64_t from, AudioBuffer& block) {
            if (reader->position() != from)
                reader->seek(from);
            const int got = reader->readFully(block.channels(), block.frameLength);
            for (int c = 0; c < channels; ++c) {
                float* __restrict x = block.channel(c);
                for (int i = 0; i < got; ++i)
                    x[i] *= factor;
                std::fill(x + got, x + block.frameLength, 0.0f);
            }
        };
        AudioSpanRender::render(scaled, total, span, effects, channels, rate, *piece, nullptr, stop);
        piece->close();
    });
    file.countFrames(total);
    file.close();
    return AudioNormalizationRules::isLimited(*measured, target);
}

} // namespace vido
