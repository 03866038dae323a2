#pragma once

#include "model/types/TranscriptWord.h"

#include <QList>
#include <QString>

namespace vido::TranscriptStitching {

// The form in which words are compared: lower case, without punctuation and
// white space at either end ("Ähm," → "ähm"; "don't" stays).
QString normalizedWord(const QString& text);

// Joins the words of a window starting at `boundary` (already on the file's
// timeline) to the words so far, whose window ended at `overlapEnd`: a word
// heard alike in the overlap is kept once, the more confident of the two, and
// otherwise each stretch of the overlap keeps the words of one window, the
// earlier one up to about the middle and the later one after it, since each
// hears worst at its own cut edge. Words reaching outside the overlap stay.
// Sorted by start, stable.
QList<TranscriptWord> stitch(const QList<TranscriptWord>& existing, const QList<TranscriptWord>& added, double boundary,
                             double overlapEnd);

} // namespace vido::TranscriptStitching
