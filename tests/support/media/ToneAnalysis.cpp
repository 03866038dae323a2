#include "support/media/ToneAnalysis.h"

#include <cmath>
#include <numbers>

namespace vido::test {

double tonePower(const float* samples, std::size_t count, std::size_t stride, double frequency, double rate)
{
    const double coefficient = 2 * std::cos(2 * std::numbers::pi * frequency / rate);
    double s1 = 0, s2 = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double s = samples[i * stride] + coefficient * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return s1 * s1 + s2 * s2 - coefficient * s1 * s2;
}

std::vector<double> beepTimes(const float* samples, std::size_t count, std::size_t stride, double rate, float threshold)
{
    std::vector<double> times;
    const auto quiet = std::size_t(rate / 10);
    std::size_t below = quiet;
    for (std::size_t i = 0; i < count; ++i) {
        if (std::abs(samples[i * stride]) <= threshold) {
            ++below;
            continue;
        }
        if (below >= quiet)
            times.push_back(double(i) / rate);
        below = 0;
    }
    return times;
}

} // namespace vido::test
