#pragma once

#include <QString>

namespace vido {

// A slider's value in the current locale with up to two fraction digits,
// then a space and the unit ("0,52 rad"); a ratio's ":1" follows without
// the space, and an empty unit adds nothing.
QString unitValueText(double value, const QString& unit);

} // namespace vido
