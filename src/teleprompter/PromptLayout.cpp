#include "teleprompter/PromptLayout.h"

#include "teleprompter/ScriptFollower.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace vido::PromptLayout {

QList<PromptLine> layoutLines(const QString& text, const Measure& measure, double width)
{
    static const QRegularExpression breaks(QStringLiteral("\\r\\n|[\\n\\r\\x{2028}\\x{2029}\\x{85}\\x{0B}\\x{0C}]"));
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    // A script repeats its words: each distinct one is measured and counted once.
    struct Word {
        double advance = 0;
        int tokens = 0;
    };
    QHash<QString, Word> known;
    const double space = measure(QStringLiteral(" "));
    // A line's width is its words' and spaces' advances, but for kerning
    // across a space: a candidate this close to the width is measured whole.
    const double slack = 1 + space / 4;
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
        double lineWidth = 0;
        for (const QString& piece : paragraph.split(spaces, Qt::SkipEmptyParts)) {
            auto word = known.constFind(piece);
            if (word == known.cend())
                word = known.insert(piece, {measure(piece), int(ScriptFollower::tokens(piece).size())});
            const double candidate = lineWidth + space + word->advance;
            const bool fits = !line.text.isEmpty()
                && (std::abs(candidate - width) <= slack ? measure(line.text + u' ' + piece) <= width
                                                         : candidate <= width);
            if (fits) {
                line.text += u' ';
                line.text += piece;
                lineWidth = candidate;
            } else {
                finish(line);
                line.text = piece;
                line.firstWord = tokens;
                lineWidth = word->advance;
            }
            tokens += word->tokens;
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
