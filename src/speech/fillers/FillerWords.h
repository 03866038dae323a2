#pragma once

#include "base/MediaTimeRange.h"
#include "model/types/CutRange.h"
#include "model/types/SpeechSpan.h"
#include "model/types/TranscriptWord.h"
#include "render/timing/EditorVideoSegment.h"
#include "speech/types/FillerSuggestion.h"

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

// Lexicon phrases among the words (in transcript order), one suggestion per
// longest match, never overlapping; a phrase runs on only over gaps under
// 0.35 s. Kind ambiguous when the user's or the built-in ambiguous list of
// `language` holds the phrase.
QList<FillerSuggestion> suggestions(const QList<TranscriptWord>& words, const QStringList& pure,
                                    const QStringList& ambiguous, const QString& language);
// Short sounds (0.08…0.7 s) no word touches, away from the ends of the
// level curve; in time order.
QList<FillerSuggestion> audioSuggestions(const QList<float>& levels, const QList<TranscriptWord>& words,
                                         double interval);
// The new cuts that remove the spans inside `range`: each widened by 0.04 s,
// joined with existing cuts and with each other nearer than 0.12 s, snapped
// onto the range's ends within 0.08 s. In time order, fresh identifiers.
QList<CutRange> removalRanges(const QList<SpeechSpan>& spans, const MediaTimeRange& range,
                              const QList<CutRange>& cuts);
// The output starts of the joins that one of the cuts made: a segment whose
// source jumps over the cut, starting at least 15 ms into the output.
QList<MediaTime> cutSeams(const QList<CutRange>& cuts, const QList<EditorVideo::Segment>& segments);

} // namespace vido::FillerWords
