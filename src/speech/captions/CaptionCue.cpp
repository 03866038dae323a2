#include "speech/captions/CaptionCue.h"

#include "base/Graphemes.h"
#include "speech/captions/CaptionRun.h"

#include <charconv>

namespace vido {

namespace {

// The shortest decimal that reads back as the same double.
QString shortestDecimal(double value)
{
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return QString::fromLatin1(buffer, end - buffer);
}

} // namespace

QString CaptionCue::id() const
{
    if (words.isEmpty())
        return {};
    const Word& first = words.front();
    return first.id.toString() + QLatin1Char('-') + shortestDecimal(section) + QLatin1Char('-')
        + QString::number(first.part);
}

QString CaptionCue::text() const
{
    QStringList texts;
    for (const QList<Word>& line : lines) {
        QStringList parts;
        for (const Word& word : line)
            parts.append(word.text);
        texts.append(parts.join(QLatin1Char(' ')));
    }
    return texts.join(QLatin1Char('\n'));
}

qsizetype CaptionCue::characterCount() const
{
    if (words.isEmpty())
        return 0;
    qsizetype count = words.size() - 1;
    for (const Word& word : words)
        count += graphemeCount(word.text);
    return count;
}

bool CaptionCue::isTooFastToRead() const
{
    return double(characterCount()) > (end - start) * captions::readingSpeed + 0.00001;
}

QList<Uuid> CaptionCue::wordIDs() const
{
    QList<Uuid> ids;
    for (const Word& word : words) {
        if (!ids.contains(word.id))
            ids.append(word.id);
    }
    return ids;
}

bool CaptionCue::canMerge(const CaptionCue& next, double aspectRatio) const
{
    if (section != next.section || next.end - start > captions::longestCue || words.isEmpty() || next.words.isEmpty())
        return false;
    // Two cues that share parts of one transcript word stay apart.
    if (words.back().id == next.words.front().id)
        return false;
    return CaptionTimeline::lineLayout(words + next.words, CaptionTimeline::charactersPerLine(aspectRatio))
        .has_value();
}

QString readingText(const QList<CaptionCue::Word>& words)
{
    QString text;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (i > 0 && !words[i - 1].continues)
            text += QLatin1Char(' ');
        text += words[i].text;
    }
    return text;
}

} // namespace vido
