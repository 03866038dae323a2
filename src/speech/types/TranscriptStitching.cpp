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
// Two windows time the edge of one word a few frames apart: edges this close
// are one edge, and words sharing no more time than this do not overlap.
constexpr double edgeSlack = 0.03;

bool trimmed(QChar c) { return c.isPunct() || c.isSpace(); }

bool duplicates(const TranscriptWord& old, const TranscriptWord& added)
{
    const double startGap = std::abs(old.span.start - added.span.start);
    if (!(startGap < tailReach))
        return false;
    const bool overlap = std::max(old.span.start, added.span.start) < std::min(old.span.end, added.span.end);
    return overlap || startGap < sameStart;
}

double middleOf(const SpeechSpan& span) { return (span.start + span.end) / 2; }

bool crosses(const SpeechSpan& span, double at) { return span.start < at - edgeSlack && span.end > at + edgeSlack; }

// A word of either window that reaches into the stretch both windows heard.
struct SeamWord {
    qsizetype index = 0; // in the joined list
    bool earlier = false; // of the words so far
    bool merged = false; // heard alike by both windows
    bool inside = false; // wholly within the stretch
    bool kept = true;
};

// Where the earlier window hands over to the later one: the point of the
// overlap's middle half, where both windows have heard some context on
// either side, that cuts through the fewest words, nearest the middle. Words
// heard alike by both windows are kept whole and may be cut.
double cutOf(const QList<TranscriptWord>& words, const QList<SeamWord>& seam, double boundary, double overlapEnd)
{
    const double middle = (boundary + overlapEnd) / 2;
    const double reach = (overlapEnd - boundary) / 4;
    QList<double> candidates = {middle};
    for (const SeamWord& s : seam)
        for (const double edge : {words[s.index].span.start, words[s.index].span.end})
            if (std::abs(edge - middle) <= reach)
                candidates.append(edge);
    const auto cutWords = [&](double at) {
        return std::count_if(seam.begin(), seam.end(),
                             [&](const SeamWord& s) { return !s.merged && crosses(words[s.index].span, at); });
    };
    double best = middle;
    qsizetype bestCut = cutWords(middle);
    for (const double at : candidates) {
        const qsizetype cut = cutWords(at);
        if (cut < bestCut || (cut == bestCut && std::abs(at - middle) < std::abs(best - middle))) {
            best = at;
            bestCut = cut;
        }
    }
    return best;
}

// Keeps each stretch of the overlap from one window: the earlier one before
// the cut, the later one after it; a word across the cut from the window on
// whose side it mostly lies. Words heard alike by both, and words reaching
// outside the overlap, stay.
void keepOneWindow(const QList<TranscriptWord>& words, QList<SeamWord>& seam, double boundary, double overlapEnd)
{
    const double cut = cutOf(words, seam, boundary, overlapEnd);
    // How far a word lies on its own window's side of the cut.
    const auto depth = [&](const SeamWord& s) {
        const double middle = middleOf(words[s.index].span);
        return s.earlier ? cut - middle : middle - cut;
    };
    for (SeamWord& s : seam) {
        const double d = depth(s);
        // Words across the cut are weighed below; one centred on it is the later window's.
        s.kept = s.merged || !s.inside || crosses(words[s.index].span, cut) || d > 0 || (d == 0 && !s.earlier);
    }
    // Words left sharing time come from different windows: the weaker goes,
    // the later window's one at equal strength.
    const auto weaker = [&](const SeamWord& a, const SeamWord& b) {
        if (a.merged != b.merged)
            return !a.merged;
        if (a.inside != b.inside)
            return a.inside;
        return depth(a) < depth(b);
    };
    for (SeamWord& a : seam)
        for (SeamWord& b : seam) {
            if (!a.kept || !b.kept || !a.earlier || b.earlier)
                continue;
            const SpeechSpan& x = words[a.index].span;
            const SpeechSpan& y = words[b.index].span;
            if (std::min(x.end, y.end) - std::max(x.start, y.start) > edgeSlack)
                (weaker(a, b) ? a : b).kept = false;
        }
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

QList<TranscriptWord> stitch(const QList<TranscriptWord>& existing, const QList<TranscriptWord>& added, double boundary,
                             double overlapEnd)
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

    if (overlapEnd > boundary) {
        QList<SeamWord> seam;
        for (qsizetype i = tail; i < result.size(); ++i) {
            const SpeechSpan& span = result[i].span;
            if (span.end > boundary && span.start < overlapEnd)
                seam.append({.index = i,
                             .earlier = i < n,
                             .merged = i < n && matched[i - tail],
                             .inside = span.start > boundary - edgeSlack && span.end < overlapEnd + edgeSlack});
        }
        keepOneWindow(result, seam, boundary, overlapEnd);
        for (qsizetype k = seam.size() - 1; k >= 0; --k)
            if (!seam[k].kept)
                result.removeAt(seam[k].index);
    }
    sortByStart(result);
    return result;
}

} // namespace vido::TranscriptStitching
