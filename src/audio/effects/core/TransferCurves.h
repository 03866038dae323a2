#pragma once

#include "model/types/AudioEffect.h"

#include <QPointF>
#include <QSizeF>
#include <functional>
#include <vector>

namespace vido {

// The static curves of the dynamics chart, output level over input level
// in dB, from −72 dB to 0 dB on both axes.
namespace TransferCurves {

using Transfer = std::function<double(double input)>;

// Make-up gain and the detector do not enter the curve.
double compressor(const AudioEffect::Compressor& compressor, double input);
double deEsser(const AudioEffect::DeEsser& deEsser, double input);
double gate(const AudioEffect::Gate& gate, double input);
// The effect's curve; none for a kind without one.
Transfer of(const AudioEffect::Parameters& parameters);

// 73 points, one a decibel, clamped to the chart.
std::vector<QPointF> path(const Transfer& transfer, QSizeF size);

} // namespace TransferCurves

} // namespace vido
