#include "audio/engine/dsp/AudioNormalizationRules.h"

#include <algorithm>
#include <cmath>

namespace vido::AudioNormalizationRules {

namespace {

constexpr double gainCap = 20;

} // namespace

std::optional<double> presetLoudness(AudioNormalization::Target target)
{
    switch (target) {
    case AudioNormalization::Target::youtube:
        return -14;
    case AudioNormalization::Target::podcast:
        return -16;
    case AudioNormalization::Target::broadcast:
        return -23;
    case AudioNormalization::Target::custom:
        break;
    }
    return std::nullopt;
}

double targetLoudness(const AudioNormalization& setting)
{
    if (auto preset = presetLoudness(setting.target))
        return *preset;
    const double c = std::isnan(setting.customLUFS) ? -8.0 : std::min(setting.customLUFS, -8.0);
    return c < -36 ? -36 : c;
}

double gain(const AudioLoudness& loudness, double target)
{
    if (loudness.integrated)
        return std::min(target - *loudness.integrated, gainCap);
    if (loudness.truePeak && target - *loudness.truePeak > gainCap)
        return gainCap;
    return 0;
}

bool isLimited(const AudioLoudness& loudness, double target)
{
    if (loudness.integrated)
        return target - *loudness.integrated > gainCap;
    return loudness.truePeak && target - *loudness.truePeak > gainCap;
}

} // namespace vido::AudioNormalizationRules
