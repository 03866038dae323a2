#pragma once

#include "model/types/TranscriptWord.h"

#include <QList>
#include <QString>

namespace vido::TranscriptStitching {

// The form in which words are compared: lower case, without punctuation and
// white space at either end ("Ähm," → "ähm"; "don't" stays).
QString normalizedWord(const QString& text);

// Joins the words of a window starting at `boundary` (already on the file's
// timeline) to the words so far: a word heard again in the overlap is kept
// once, the more confident of the two. Sorted by start, stable.
QList<TranscriptWord> stitch(const QList<TranscriptWord>& existing, const QList<TranscriptWord>& added, double boundary);

} // namespace vido::TranscriptStitching
