#pragma once

#include "model/types/AudioEffect.h"

#include <QList>

namespace vido {

// One second-order section, a0 = 1: y = b0·x + b1·x[−1] + b2·x[−2] − a1·y[−1] − a2·y[−2].
// Designed in double, run in float (transposed direct form II).
struct AudioBiquad {
    struct State {
        float z1 = 0;
        float z2 = 0;
    };

    float b0 = 1;
    float b1 = 0;
    float b2 = 0;
    float a1 = 0;
    float a2 = 0;

    AudioBiquad() = default;
    AudioBiquad(const AudioEffect::Equalizer::Band& band, double sampleRate);

    // The sections of an equaliser: at most eight bands, steep cuts as two sections.
    static QList<AudioBiquad> design(const QList<AudioEffect::Equalizer::Band>& bands, double sampleRate);

    float process(float x, State& state) const
    {
        const float y = b0 * x + state.z1;
        state.z1 = state.z2 + b1 * x - a1 * y;
        state.z2 = b2 * x - a2 * y;
        return y;
    }

    // Magnitude response in dB, floored at −240 dB.
    double magnitude(double frequency, double sampleRate) const;
    // The sections' summed response in dB at one frequency: the same as adding
    // their magnitudes, with one log and one sine pair per frequency.
    static double chainMagnitude(const QList<AudioBiquad>& sections, double frequency, double sampleRate);
};

} // namespace vido
