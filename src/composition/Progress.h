#pragma once

#include <functional>

namespace vido {

// Reports a fraction from 0 to 1 of long work.
using Progress = std::function<void(double)>;

} // namespace vido
