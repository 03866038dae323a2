#pragma once

#include <QString>

namespace vido {

// `fraction` (0.5 for half) as a whole-number percentage of the current
// locale, "50 %" in German.
QString percentText(double fraction);

} // namespace vido
