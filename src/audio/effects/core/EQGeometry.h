#pragma once

#include "model/types/AudioEffect.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>
#include <vector>

namespace vido {

// The equaliser chart: 20 Hz … 20 kHz logarithmic across, +18 dB at the
// top to −18 dB at the bottom for curve and handles, 0 … −90 dB for the
// measured spectrum. Only the first eight bands are drawn and edited.
namespace EQGeometry {

inline constexpr qsizetype maximumBands = 8;
inline constexpr double lowest = 20;
inline constexpr double highest = 20000;
inline constexpr double gainSpan = 18;
inline constexpr double minimumQ = 0.3;
inline constexpr double maximumQ = 10;
inline constexpr double curveRate = 48000; // without a measurement

double x(double frequency, double width);
double y(double gain, double height); // not clamped
double spectrumY(double level, double height);

// The summed response of the bands' sections at `points` frequencies.
std::vector<QPointF> curve(const QList<AudioEffect::Equalizer::Band>& bands, double rate, QSizeF size,
                           int points = 101);
// The measured spectrum from the bottom-left corner; bin 0 is skipped and
// the line ends at the first bin above 20 kHz.
std::vector<QPointF> spectrum(const std::vector<float>& levels, double rate, QSizeF size);

QPointF handleCentre(const AudioEffect::Equalizer::Band& band, QSizeF size);
// The 24-point square that takes a handle's clicks.
QRectF handleRect(const AudioEffect::Equalizer::Band& band, QSizeF size);
// The topmost (last drawn) of the first eight bands under the point.
std::optional<Uuid> bandAt(const QList<AudioEffect::Equalizer::Band>& bands, QPointF point, QSizeF size);

// Each returns the new bands, or none when nothing changes.
std::optional<QList<AudioEffect::Equalizer::Band>> dragged(QList<AudioEffect::Equalizer::Band> bands, const Uuid& id,
                                                           QPointF location, QSizeF size);
std::optional<QList<AudioEffect::Equalizer::Band>> scrolled(QList<AudioEffect::Equalizer::Band> bands, const Uuid& id,
                                                            double delta);
// Default frequency, gain, Q and slope; identity, type and place kept.
std::optional<QList<AudioEffect::Equalizer::Band>> reset(QList<AudioEffect::Equalizer::Band> bands, const Uuid& id);
// A default peak appended; none at eight bands.
std::optional<QList<AudioEffect::Equalizer::Band>> added(QList<AudioEffect::Equalizer::Band> bands);
// The band a wheel turns: the selected one, else the first; none without bands.
std::optional<Uuid> scrollTarget(const QList<AudioEffect::Equalizer::Band>& bands, const std::optional<Uuid>& selected);
// The first band with the identifier among the first eight.
const AudioEffect::Equalizer::Band* shownBand(const QList<AudioEffect::Equalizer::Band>& bands, const Uuid& id);

} // namespace EQGeometry

} // namespace vido
