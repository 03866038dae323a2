#include "editor/inspectors/types/EditorTime.h"

#include <algorithm>
#include <cmath>

namespace vido {

QString formatEditorTime(double seconds)
{
    // Clamped in floating point first: a huge value must not overflow the cast.
    constexpr double largest = 1e12;
    const double safe = std::isfinite(seconds) ? std::clamp(seconds, 0.0, largest) : 0.0;
    const auto hundredths = static_cast<long long>(std::llround(safe * 100));
    const long long minutes = hundredths / 6000;
    const long long rest = hundredths % 6000;
    return QStringLiteral("%1:%2.%3")
        .arg(minutes)
        .arg(rest / 100, 2, 10, QLatin1Char('0'))
        .arg(rest % 100, 2, 10, QLatin1Char('0'));
}

} // namespace vido
