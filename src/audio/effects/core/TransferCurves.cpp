#include "audio/effects/core/TransferCurves.h"

#include "audio/engine/dsp/AudioDynamics.h"

#include <algorithm>

namespace vido::TransferCurves {

double compressor(const AudioEffect::Compressor& compressor, double input)
{
    return input + AudioEffectDSP::Dynamics::gainChange(compressor, input);
}

double deEsser(const AudioEffect::DeEsser& deEsser, double input)
{
    return input - std::min(std::max(input - deEsser.threshold, 0.0), deEsser.reduction);
}

double gate(const AudioEffect::Gate& gate, double input) { return input < gate.threshold ? input - gate.range : input; }

Transfer of(const AudioEffect::Parameters& parameters)
{
    if (const auto* c = std::get_if<AudioEffect::Compressor>(&parameters))
        return [c = *c](double input) { return compressor(c, input); };
    if (const auto* d = std::get_if<AudioEffect::DeEsser>(&parameters))
        return [d = *d](double input) { return deEsser(d, input); };
    if (const auto* g = std::get_if<AudioEffect::Gate>(&parameters))
        return [g = *g](double input) { return gate(g, input); };
    return {};
}

std::vector<QPointF> path(const Transfer& transfer, QSizeF size)
{
    std::vector<QPointF> points;
    if (!transfer)
        return points;
    points.reserve(73);
    for (int level = -72; level <= 0; ++level) {
        const double output = std::clamp(transfer(level), -72.0, 0.0);
        points.emplace_back(size.width() * (level + 72) / 72, -size.height() * output / 72);
    }
    return points;
}

} // namespace vido::TransferCurves
