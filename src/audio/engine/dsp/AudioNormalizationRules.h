#pragma once

#include "audio/engine/dsp/AudioLoudness.h"
#include "model/types/AudioNormalization.h"

#include <optional>

namespace vido {

// What a loudness target asks of a measured file: the gain in dB (at most
// +20, attenuation unlimited) and whether that cap was reached.
namespace AudioNormalizationRules {

std::optional<double> presetLoudness(AudioNormalization::Target target);
double targetLoudness(const AudioNormalization& setting);
double gain(const AudioLoudness& loudness, double target);
bool isLimited(const AudioLoudness& loudness, double target);

} // namespace AudioNormalizationRules

} // namespace vido
