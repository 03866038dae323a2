#include "speech/captions/CaptionRun.h"

#include "base/Graphemes.h"
#include "speech/types/TranscriptStitching.h"

#include <cmath>

namespace vido::captions {

namespace {

constexpr double pause = 0.5;

bool endsInBreakCharacter(const QString& text)
{
    // A closing quotation mark or bracket after the punctuation hides it.
    return !text.isEmpty() && QStringLiteral(".!?;:,").contains(text.back());
}

} // namespace

QList<RunWord> measure(const CaptionTimeline::Words& words)
{
    QList<RunWord> measures;
    measures.reserve(words.size());
    for (const CaptionCue::Word& word : words)
        measures.append({graphemeCount(word.text),
                         CaptionTimeline::noBreakWords().contains(TranscriptStitching::normalizedWord(word.text)),
                         endsInBreakCharacter(word.text)});
    return measures;
}

qsizetype runLength(const QList<RunWord>& measures, qsizetype begin, qsizetype end)
{
    qsizetype length = end - begin - 1;
    for (qsizetype i = begin; i < end; ++i)
        length += measures[i].length;
    return length;
}

std::optional<qsizetype> secondLineStart(const CaptionTimeline::Words& words, const QList<RunWord>& measures,
                                         qsizetype begin, qsizetype end, int perLine)
{
    const qsizetype total = runLength(measures, begin, end);
    if (total <= perLine)
        return end;
    if (end - begin == 1)
        return std::nullopt;
    std::optional<qsizetype> best;
    qsizetype bestScore = 0;
    qsizetype first = -1;
    for (qsizetype i = begin + 1; i < end; ++i) {
        first += measures[i - 1].length + 1;
        const qsizetype second = total - first - 1;
        if (measures[i - 1].noBreak || first > perLine || second > perLine)
            continue;
        qsizetype score = 0;
        if (measures[i - 1].endsClause)
            score = 200;
        else if (words[i].start - words[i - 1].end > pause)
            score = 100;
        score -= std::abs(first - second);
        if (!best || score > bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

qsizetype groupEnd(const CaptionTimeline::Words& words, const QList<RunWord>& measures, qsizetype start,
                   int perLine, bool fast, const CaptionTimeline::Pairs& splits, const CaptionTimeline::Pairs& merges,
                   double sectionEnd)
{
    const qsizetype n = words.size();
    qsizetype best = start + 1;
    int score = -1;
    bool merged = false;
    const auto stop = [&](qsizetype fallback) {
        return score >= 0 && !fast && !merged ? best : fallback;
    };
    for (qsizetype e = start + 1; e <= n; ++e) {
        if (words[e - 1].end - words[start].start > longestCue
            || !secondLineStart(words, measures, start, e, perLine))
            return stop(std::max(e - 1, start + 1));
        if (e > start + 1 && holds(merges, words[e - 2].id, words[e - 1].id))
            merged = true;
        double next = sectionEnd;
        if (e < n) {
            if (holds(splits, words[e - 1].id, words[e].id))
                return e;
            if (holds(merges, words[e - 1].id, words[e].id) || measures[e - 1].noBreak)
                continue;
            next = words[e].start;
        }
        const double need = std::max(double(runLength(measures, start, e)) / readingSpeed, shortestReading);
        if ((next - words[start].start) + 0.00001 < need) {
            if (e == n)
                return stop(n);
            continue;
        }
        if (e == n)
            return score >= 1 && !fast && !merged ? best : n;
        if (measures[e - 1].endsClause) {
            best = e;
            score = 2;
        } else if (words[e].start - words[e - 1].end > pause) {
            if (score < 2) {
                best = e;
                score = 1;
            }
        } else if (score <= 0) {
            best = e;
            score = 0;
        }
    }
    return n;
}

CaptionTimeline::Lines linesOf(const CaptionTimeline::Words& words, qsizetype begin, qsizetype second, qsizetype end)
{
    CaptionTimeline::Lines lines{words.mid(begin, second - begin)};
    if (second < end)
        lines.append(words.mid(second, end - second));
    return lines;
}

QStringList tokens(const QString& text)
{
    return text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool holds(const CaptionTimeline::Pairs& pairs, const Uuid& a, const Uuid& b)
{
    const auto found = pairs.constFind(a);
    return found != pairs.cend() && found->contains(b);
}

} // namespace vido::captions
