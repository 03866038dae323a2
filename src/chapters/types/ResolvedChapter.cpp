#include "chapters/types/ResolvedChapter.h"

#include <algorithm>
#include <cmath>

namespace vido {

QString ResolvedChapter::timeLabel() const
{
    // Resolved starts are finite and at most the output's length; guard the
    // conversion all the same.
    const double floored = std::isfinite(start) ? std::floor(std::clamp(start, 0.0, 1e15)) : 0;
    const auto s = static_cast<int64_t>(floored);
    if (s < 3600)
        return QString::asprintf("%lld:%02lld", static_cast<long long>(s / 60), static_cast<long long>(s % 60));
    return QString::asprintf("%lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                             static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
}

} // namespace vido
