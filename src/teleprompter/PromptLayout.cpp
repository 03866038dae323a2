#include "teleprompter/PromptLayout.h"

#include "teleprompter/ScriptFollower.h"

#include <QRegularExpression>

#include <algorithm>

namespace vido::PromptLayout {

QList<PromptLine> layoutLines(const QString& text, const Measure& measure, double width)
{
    static const QRegularExpression breaks(QStringLiteral("\\r\\n|[\\n\\r\\x{2028}\\x{2029}\\x{85}\\x{0B}\\x{0C}]"));
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    QList<PromptLine> lines;
    int tokens = 0;
    const auto finish = [&](PromptLine& line) {
        if (line.text.isEmpty())
            return;
        line.id = int(lines.size());
        lines.append(line);
        line = {};
    };
    for (const QString& paragraph : text.split(breaks)) {
        PromptLine line;
        for (const QString& word : paragraph.split(spaces, Qt::SkipEmptyParts)) {
            if (line.text.isEmpty()) {
                line.text = word;
                line.firstWord = tokens;
            } else {
                const QString candidate = line.text + u' ' + word;
                if (measure(candidate) > width) {
                    finish(line);
                    line.text = word;
                    line.firstWord = tokens;
                } else {
                    line.text = candidate;
                }
            }
            tokens += int(ScriptFollower::tokens(word).size());
        }
        finish(line);
    }
    return lines;
}

int lineIndex(int word, const QList<PromptLine>& lines)
{
    const auto after = std::upper_bound(lines.begin(), lines.end(), word,
                                        [](int w, const PromptLine& line) { return w < line.firstWord; });
    return after == lines.begin() ? 0 : int(after - lines.begin()) - 1;
}

} // namespace vido::PromptLayout
