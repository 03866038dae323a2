#pragma once

#include "speech/captions/CaptionTimeline.h"

#include <optional>

namespace vido::captions {

constexpr double readingSpeed = 17; // characters a second
constexpr double shortestReading = 1.0;
constexpr double shortestCue = 0.7;
constexpr double longestCue = 6.0; // also the longest span of a group's words

// What line breaking needs of each caption word, measured once per run.
struct RunWord {
    qsizetype length = 0; // grapheme clusters
    bool noBreak = false; // an article: no line ends after it
    bool endsClause = false; // ends in sentence or clause punctuation
};

QList<RunWord> measure(const CaptionTimeline::Words& words);

// Text length of words [begin, end): characters plus one per gap; −1 when empty.
qsizetype runLength(const QList<RunWord>& measures, qsizetype begin, qsizetype end);

// Where the second line of words [begin, end) starts: `end` when they fit
// one line, nothing when they do not fit two lines of `perLine`.
std::optional<qsizetype> secondLineStart(const CaptionTimeline::Words& words, const QList<RunWord>& measures,
                                         qsizetype begin, qsizetype end, int perLine);

qsizetype groupEnd(const CaptionTimeline::Words& words, const QList<RunWord>& measures, qsizetype start,
                   int perLine, bool fast, const CaptionTimeline::Pairs& splits, const CaptionTimeline::Pairs& merges,
                   double sectionEnd);

// Words [begin, end) as lines, the second starting at `second`.
CaptionTimeline::Lines linesOf(const CaptionTimeline::Words& words, qsizetype begin, qsizetype second, qsizetype end);

// The text split at any white space, without empty tokens.
QStringList tokens(const QString& text);

bool holds(const CaptionTimeline::Pairs& pairs, const Uuid& a, const Uuid& b);

} // namespace vido::captions
