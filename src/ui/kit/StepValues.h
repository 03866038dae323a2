#pragma once

namespace vido {

// Values a control makes in steps. The binary fraction's residue is dropped,
// so 0.5 + 38 × 0.05 is stored as 2.4, not 2.3999999999999995.
double withoutResidue(double value);
// The nearest value origin + k × step; a step of zero or less keeps the value.
double nearestStep(double value, double origin, double step);

} // namespace vido
