#include "composition/ui/ChangedRows.h"

#include <cstring>

namespace vido {

std::optional<ChangedRows> changedRows(const QImage& before, const QImage& after)
{
    const int height = after.height();
    if (before.size() != after.size() || before.format() != after.format() || before.isNull())
        return ChangedRows{0, height - 1};
    // Shared pixels are the same picture.
    if (before.constBits() == after.constBits())
        return std::nullopt;
    // The pixels only: padding at a line's end may hold anything.
    const auto bytes = (size_t(after.width()) * size_t(after.depth()) + 7) / 8;
    const auto same = [&](int y) { return std::memcmp(before.constScanLine(y), after.constScanLine(y), bytes) == 0; };
    int first = 0;
    while (first < height && same(first))
        ++first;
    if (first == height)
        return std::nullopt;
    int last = height - 1;
    while (last > first && same(last))
        --last;
    return ChangedRows{first, last};
}

} // namespace vido
