#include "speech/transcript/TranscriptWordLayout.h"

#include <algorithm>

namespace vido::TranscriptWordLayout {

Arrangement arrange(const QList<QSizeF>& chips, std::optional<double> width)
{
    const double lineWidth = width.value_or(openWidth);
    Arrangement result;
    result.positions.reserve(chips.size());
    double x = 0;
    double y = 0;
    double lineHeight = 0;
    for (const QSizeF& chip : chips) {
        if (x > 0 && x + chip.width() > lineWidth) {
            y += lineHeight + gap;
            x = 0;
            lineHeight = 0;
        }
        result.positions.append({x, y});
        lineHeight = std::max(lineHeight, chip.height());
        x += chip.width() + gap;
    }
    result.size = {lineWidth, y + lineHeight};
    return result;
}

} // namespace vido::TranscriptWordLayout
