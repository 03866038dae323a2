#include "audio/engine/dsp/AudioBiquad.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace vido {

namespace {

using Band = AudioEffect::Equalizer::Band;
using Shape = Band::Shape;

} // namespace

AudioBiquad::AudioBiquad(const AudioEffect::Equalizer::Band& band, double fs)
{
    const double f = std::min(boundedMember(band, &Band::frequency), 0.49 * fs);
    const double w0 = 2 * std::numbers::pi * f / fs;
    const double c = std::cos(w0);
    const double s = std::sin(w0);
    const double q = boundedMember(band, &Band::q);
    const double alpha = s / (2 * q);
    const double gain = boundedMember(band, &Band::gain);
    const double A = std::pow(10.0, gain / 40);
    const double beta = 2 * std::sqrt(A) * alpha;

    double nb0 = 1, nb1 = 0, nb2 = 0, a0 = 1, na1 = 0, na2 = 0;
    switch (band.type) {
    case Shape::lowCut:
        nb0 = (1 + c) / 2, nb1 = -(1 + c), nb2 = (1 + c) / 2;
        a0 = 1 + alpha, na1 = -2 * c, na2 = 1 - alpha;
        break;
    case Shape::lowShelf:
        nb0 = A * ((A + 1) - (A - 1) * c + beta), nb1 = 2 * A * ((A - 1) - (A + 1) * c), nb2 = A * ((A + 1) - (A - 1) * c - beta);
        a0 = (A + 1) + (A - 1) * c + beta, na1 = -2 * ((A - 1) + (A + 1) * c), na2 = (A + 1) + (A - 1) * c - beta;
        break;
    case Shape::peak:
        nb0 = 1 + alpha * A, nb1 = -2 * c, nb2 = 1 - alpha * A;
        a0 = 1 + alpha / A, na1 = -2 * c, na2 = 1 - alpha / A;
        break;
    case Shape::highShelf:
        nb0 = A * ((A + 1) + (A - 1) * c + beta), nb1 = -2 * A * ((A - 1) + (A + 1) * c), nb2 = A * ((A + 1) + (A - 1) * c - beta);
        a0 = (A + 1) - (A - 1) * c + beta, na1 = 2 * ((A - 1) - (A + 1) * c), na2 = (A + 1) - (A - 1) * c - beta;
        break;
    case Shape::highCut:
        nb0 = (1 - c) / 2, nb1 = 1 - c, nb2 = (1 - c) / 2;
        a0 = 1 + alpha, na1 = -2 * c, na2 = 1 - alpha;
        break;
    }
    b0 = static_cast<float>(nb0 / a0);
    b1 = static_cast<float>(nb1 / a0);
    b2 = static_cast<float>(nb2 / a0);
    a1 = static_cast<float>(na1 / a0);
    a2 = static_cast<float>(na2 / a0);
}

QList<AudioBiquad> AudioBiquad::design(const QList<AudioEffect::Equalizer::Band>& bands, double sampleRate)
{
    // The two quality factors of a fourth-order Butterworth relative to 0.707.
    constexpr double steepFirst = 0.7654824611032531;
    constexpr double steepSecond = 1.848038189533239;
    QList<AudioBiquad> sections;
    for (qsizetype i = 0; i < std::min<qsizetype>(bands.size(), 8); ++i) {
        const auto& band = bands[i];
        if (band.steep && (band.type == Shape::lowCut || band.type == Shape::highCut)) {
            for (double factor : {steepFirst, steepSecond}) {
                auto copy = band;
                copy.q = band.q * factor;
                sections.append(AudioBiquad(copy, sampleRate));
            }
        } else {
            sections.append(AudioBiquad(band, sampleRate));
        }
    }
    return sections;
}

double AudioBiquad::magnitude(double frequency, double sampleRate) const
{
    const double w = 2 * std::numbers::pi * frequency / sampleRate;
    const std::complex<double> z1 = std::polar(1.0, -w);
    const std::complex<double> z2 = std::polar(1.0, -2 * w);
    const auto n = double(b0) + double(b1) * z1 + double(b2) * z2;
    const auto d = 1.0 + double(a1) * z1 + double(a2) * z2;
    return 20 * std::log10(std::max(std::abs(n) / std::abs(d), 1e-12));
}

double AudioBiquad::chainMagnitude(const QList<AudioBiquad>& sections, double frequency, double sampleRate)
{
    const double w = 2 * std::numbers::pi * frequency / sampleRate;
    const std::complex<double> z1 = std::polar(1.0, -w);
    const std::complex<double> z2 = z1 * z1;
    double dB = 0;
    double power = 1; // the product of the sections' power ratios not yet in dB
    for (const AudioBiquad& s : sections) {
        const auto n = double(s.b0) + double(s.b1) * z1 + double(s.b2) * z2;
        const auto d = 1.0 + double(s.a1) * z1 + double(s.a2) * z2;
        // Each section bounded as magnitude() bounds it.
        power *= std::max(std::norm(n) / std::norm(d), 1e-24);
        if (power < 1e-200) {
            dB += 10 * std::log10(power);
            power = 1;
        }
    }
    return dB + 10 * std::log10(power);
}

} // namespace vido
