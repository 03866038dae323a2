#pragma once

#include <QImage>
#include <optional>

namespace vido {

// The rows [first, last] in which `after` differs from `before`; none when
// they are equal. Pictures of another size or format differ everywhere.
struct ChangedRows {
    int first = 0;
    int last = -1;
    bool operator==(const ChangedRows&) const = default;
};
std::optional<ChangedRows> changedRows(const QImage& before, const QImage& after);

} // namespace vido
