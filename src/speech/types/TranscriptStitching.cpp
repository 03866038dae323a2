#include "speech/types/TranscriptStitching.h"

#include "speech/types/TranscriptOrder.h"

#include <algorithm>
#include <cmath>

namespace vido::TranscriptStitching {

namespace {

// How far before the boundary a word may end and still be heard again, and
// the largest start difference of a duplicate.
constexpr double tailReach = 0.38;
// A duplicate starts this close to the boundary.
constexpr double boundaryReach = 2.5;
// Starts this close count as one word even when the spans do not overlap.
constexpr double sameStart = 0.13;

bool trimmed(QChar c) { return c.isPunct() || c.isSpace(); }

bool duplicates(const TranscriptWord& old, const TranscriptWord& added)
{
    const double startGap = std::abs(old.span.start - added.span.start);
    if (!(startGap < tailReach))
        return false;
    const bool overlap = std::max(old.span.start, added.span.start) < std::min(old.span.end, added.span.end);
    return overlap || startGap < sameStart;
}

} // namespace

QString normalizedWord(const QString& text)
{
    const QString lower = text.toLower();
    qsizetype from = 0;
    qsizetype to = lower.size();
    while (from < to && trimmed(lower[from]))
        ++from;
    while (to > from && trimmed(lower[to - 1]))
        --to;
    return lower.mid(from, to - from);
}

QList<TranscriptWord> stitch(const QList<TranscriptWord>& existing, const QList<TranscriptWord>& added, double boundary)
{
    const qsizetype n = existing.size();
    qsizetype tail = n;
    while (tail > 0 && existing[tail - 1].span.end >= boundary - tailReach)
        --tail;

    QList<TranscriptWord> result = existing;
    QList<bool> matched(n - tail, false);
    for (const TranscriptWord& word : added) {
        const QString key = normalizedWord(word.text());
        qsizetype found = -1;
        for (qsizetype j = n - 1; j >= tail && !key.isEmpty(); --j) {
            const TranscriptWord& old = existing[j];
            if (matched[j - tail] || std::abs(old.span.start - boundary) > boundaryReach
                || normalizedWord(old.text()) != key || !duplicates(old, word))
                continue;
            found = j;
            break;
        }
        if (found < 0) {
            result.append(word);
            continue;
        }
        matched[found - tail] = true;
        // A missing confidence counts as 0, and equal ones keep the old word.
        if (word.confidence.value_or(0) > result[found].confidence.value_or(0))
            result[found] = word;
    }
    sortByStart(result);
    return result;
}

} // namespace vido::TranscriptStitching
