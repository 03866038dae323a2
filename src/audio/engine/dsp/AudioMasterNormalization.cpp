#include "audio/engine/dsp/AudioMasterNormalization.h"

#include "audio/engine/dsp/AudioEffectPCMWriter.h"
#include "audio/engine/dsp/AudioNormalizationRules.h"
#include "base/Cancelled.h"

namespace vido {

bool AudioMasterNormalization::normalize(const AudioNormalization& setting, const QString& source, const QString& destination,
                                         std::stop_token stop)
{
    const AudioLoudness measured = AudioLoudness::measure(source, std::nullopt, stop);
    auto reader = AudioFile::open(source);
    CafWriter file(destination, reader->channels(), reader->sampleRate());
    const double target = AudioNormalizationRules::targetLoudness(setting);
    const float factor = AudioEffectDSP::linearGain(AudioNormalizationRules::gain(measured, target));

    AudioEffect::Limiter limiter;
    limiter.ceiling = setting.ceiling;
    limiter.release = AudioEffect::Limiter::defaultRelease;
    AudioEffectPCMWriter writer(file, {reader->channels(), reader->sampleRate()}, {AudioEffect(AudioEffect::Parameters(limiter))},
                                std::nullopt, {}, std::nullopt, 0);
    AudioBuffer buffer(reader->channels(), 32768);
    while (true) {
        throwIfStopped(stop);
        const int got = reader->read(buffer.channels(), buffer.capacity());
        if (got <= 0)
            break;
        for (int c = 0; c < buffer.channelCount(); ++c) {
            float* __restrict x = buffer.channel(c);
            for (int i = 0; i < got; ++i)
                x[i] *= factor;
        }
        buffer.frameLength = got;
        writer.write(buffer);
    }
    writer.finish();
    file.close();
    return AudioNormalizationRules::isLimited(measured, target);
}

} // namespace vido
