#pragma once

#include "speech/captions/CaptionSentence.h"
#include "speech/captions/CaptionTimeline.h"
#include "speech/types/CaptionTranslation.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace vido {

class CursorTiming;

// Pure operations on a caption translation over the project's current
// sentences; none writes the project, any thread may call them.
namespace captionTranslation {

// Segments by their sentence's identity; the first of equal keys wins.
QHash<Uuid, CaptionTranslation::Segment> segmentsBySentence(const CaptionTranslation& translation);

// The sentences that need a new translation, in order.
QList<CaptionSentence> staleSentences(const CaptionTranslation& translation, const QList<CaptionSentence>& sentences,
                                      const QString& sourceLanguage);
// Stale sentences plus segments whose sentence no longer exists.
int staleCount(const CaptionTranslation& translation, const QList<CaptionSentence>& sentences,
               const QString& sourceLanguage);

// Stores a run's texts by sentence identity; blank ones keep the old segment.
void merge(CaptionTranslation& translation, const QList<CaptionSentence>& sentences,
           const QHash<Uuid, QString>& translations, const QString& sourceLanguage);

// Word tokens; for "ja", "zh" and "th" by word breaks, punctuation glued to
// the word before it.
QStringList tokens(const QString& text, const QString& language);

// The identifier of translated word `slot` of a sentence: the same on every
// run and machine, so overrides survive a refresh.
Uuid wordID(const Uuid& sentence, int slot);

// The sentence's translated tokens as words spread over its spoken words.
QList<TranscriptWord> words(const CaptionTranslation& translation, const CaptionSentence& sentence,
                            const QHash<Uuid, CaptionTranslation::Segment>& segments, const QSet<Uuid>& overrideWords);

CaptionTimeline timeline(const CaptionTranslation& translation, const QList<CaptionSentence>& sentences,
                         const CursorTiming& timing, double aspectRatio);

} // namespace captionTranslation

} // namespace vido
