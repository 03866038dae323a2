#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace vido {

// One display line of the prompt.
struct PromptLine {
    QString text;  // the line's words joined by single spaces
    int firstWord = 0; // token index of its first word
    int id = 0;    // its index among the lines

    bool operator==(const PromptLine&) const = default;
};

namespace PromptLayout {

// The width of a text in the prompt's font.
using Measure = std::function<double(const QString&)>;

// Paragraphs at every line break, words at white space, greedy lines no
// wider than `width` (a longer single word keeps its own line).
QList<PromptLine> layoutLines(const QString& text, const Measure& measure, double width);
// The last line whose first word is not after `word`; 0 without one.
int lineIndex(int word, const QList<PromptLine>& lines);

} // namespace PromptLayout

} // namespace vido
