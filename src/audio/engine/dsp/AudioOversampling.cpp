#include "audio/engine/dsp/AudioOversampling.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vido::AudioOversampling {

const Phases& phases()
{
    static const Phases table = [] {
        Phases result{};
        for (int j = 1; j <= 3; ++j) {
            double c[taps];
            double sum = 0;
            for (int k = 0; k < taps; ++k) {
                const double x = (k - (5 + j / 4.0)) * std::numbers::pi;
                const double s = x == 0 ? 1.0 : std::sin(x) / x;
                const double w = 0.5 + 0.5 * std::cos(x / 6);
                c[k] = w * s;
                sum += c[k];
            }
            for (int k = 0; k < taps; ++k)
                result[static_cast<size_t>(j - 1)][static_cast<size_t>(k)] = static_cast<float>(c[k] / sum);
        }
        return result;
    }();
    return table;
}

float maximumGain()
{
    static const float gain = [] {
        float best = 0;
        for (const auto& phase : phases()) {
            float sum = 0;
            for (float c : phase)
                sum += std::abs(c);
            best = std::max(best, sum);
        }
        return best;
    }();
    return gain;
}

float interpolatedPeak(const float* x, const float* coefficients)
{
    float best = 0;
    for (int j = 0; j < 3; ++j) {
        const float* c = coefficients + j * taps;
        float sum = 0;
        for (int k = 0; k < taps; ++k)
            sum += x[k] * c[k];
        best = std::max(best, std::abs(sum));
    }
    return best;
}

} // namespace vido::AudioOversampling
