#pragma once

#include "model/types/SpeechSpan.h"
#include "model/types/TranscriptWord.h"

#include <QList>
#include <QString>

namespace vido::FillerWords {

// Where the level curve (one linear level per window of `interval` seconds)
// is audible, quiet stretches under 0.15 s bridged; in time order.
QList<SpeechSpan> speechActivity(const QList<float>& levels, double interval);

// Moves the start of a long word past a short sound the recogniser counted
// as its beginning, to the speech after the pause; the old span is kept as
// `recognizerSpan`. Built-in fillers of `language` are left alone. Sorted
// by start, stable.
QList<TranscriptWord> refineWordStarts(QList<TranscriptWord> words, const QList<SpeechSpan>& activity,
                                       const QString& language);

} // namespace vido::FillerWords
