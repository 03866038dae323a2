#pragma once

#include "audio/engine/dsp/AudioLoudness.h"
#include "model/types/AudioNormalization.h"

#include <QString>
#include <stop_token>

namespace vido {

// The last pass of the master mix: measures the mix, scales it to the
// target and writes it again through a true-peak limiter at the ceiling.
namespace AudioMasterNormalization {

// True when the target needed more gain than allowed. `measured`, when
// given, is the source's loudness, measured on its way in. Runs in spans on
// all cores. Throws; the destination may then hold a partial file.
bool normalize(const AudioNormalization& setting, const QString& source, const QString& destination, std::stop_token stop = {},
               std::optional<AudioLoudness> measured = std::nullopt);

} // namespace AudioMasterNormalization

} // namespace vido
