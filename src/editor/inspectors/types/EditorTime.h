#pragma once

#include <QString>

namespace vido {

// Seconds as minutes, two-digit seconds and two-digit hundredths ("1:05.25"),
// rounded to the nearest hundredth; negative or non-finite input reads 0.
QString formatEditorTime(double seconds);

} // namespace vido
