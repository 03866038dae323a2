#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <optional>

namespace vido::TranscriptWordLayout {

inline constexpr double openWidth = 520;
inline constexpr double gap = 3;

struct Arrangement {
    QList<QPointF> positions; // top-left of each chip, in chip order
    QSizeF size; // the width laid out for and the total height
};

// Chips of the given sizes wrapped like words of a paragraph at `width`
// (520 without one), 3 apart on a line and between lines; a chip never
// starts a line after the first moves, so a wide one runs past the edge.
Arrangement arrange(const QList<QSizeF>& chips, std::optional<double> width);

} // namespace vido::TranscriptWordLayout
