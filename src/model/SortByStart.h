#pragma once

#include <QList>
#include <algorithm>
#include <cmath>
#include <limits>

namespace vido {

// Stable order by `start`; a start that is not a number sorts last instead of
// breaking the ordering.
template <class T> void sortByStart(QList<T>& items)
{
    const auto key = [](double start) { return std::isnan(start) ? std::numeric_limits<double>::infinity() : start; };
    std::stable_sort(items.begin(), items.end(), [&](const T& a, const T& b) { return key(a.start) < key(b.start); });
}

} // namespace vido
