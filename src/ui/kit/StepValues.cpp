#include "ui/kit/StepValues.h"

#include <cmath>

namespace vido {

namespace {

// Nine decimals: finer than any step a control offers.
constexpr double grain = 1e9;

} // namespace

double withoutResidue(double value)
{
    const double scaled = std::round(value * grain);
    return std::isfinite(scaled) ? scaled / grain : value;
}

double nearestStep(double value, double origin, double step)
{
    if (!(step > 0))
        return value;
    return withoutResidue(origin + std::round((value - origin) / step) * step);
}

} // namespace vido
