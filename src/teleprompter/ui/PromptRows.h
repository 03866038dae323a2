#pragma once

namespace vido {

// Which prompt lines are drawn around the current one and where the column
// sits, in the prompt area's own units.
struct PromptRows {
    int first = 0;
    int end = 0; // one past the last
    double rowHeight = 0;
    double offset = 0; // of the first row from the area's top
};

// At most 8 lines before and 8 after `current`; the middle of the current
// row at `marker` × the area's height.
PromptRows promptRows(int current, int lineCount, double fontSize, double spacing, double areaHeight, double marker);

} // namespace vido
