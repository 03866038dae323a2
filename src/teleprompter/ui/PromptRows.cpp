#include "teleprompter/ui/PromptRows.h"

#include <algorithm>

namespace vido {

PromptRows promptRows(int current, int lineCount, double fontSize, double spacing, double areaHeight, double marker)
{
    PromptRows rows;
    rows.first = std::max(current - 8, 0);
    rows.end = std::min(current + 9, lineCount);
    rows.rowHeight = fontSize * 1.25 + spacing;
    rows.offset = areaHeight * marker - (current - rows.first + 0.5) * rows.rowHeight;
    return rows;
}

} // namespace vido
