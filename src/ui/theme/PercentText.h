#pragma once

#include <QString>

namespace vido {

// `fraction` (0.5 for half) as a whole-number percentage of the current
// locale, "50 %" in German.
QString percentText(double fraction);

// The same with the format's default fraction digits: "12,3 %" for 0.123.
QString precisePercentText(double fraction);

} // namespace vido
