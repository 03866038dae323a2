#pragma once

#include "model/types/TranscriptWord.h"

#include <QList>

namespace vido {

struct EditingProject;

// A sentence of the transcript: the unit sent for translation and laid back
// onto the time line. Never stored; recomputed from the project.
struct CaptionSentence {
    static constexpr int maximumWords = 70;
    static constexpr double maximumPause = 1.35;

    // Never empty, in time order.
    QList<Uuid> wordIDs;
    // The non-blank corrected word texts, trimmed, joined by single spaces.
    QString text;
    // Blank words included.
    QList<TranscriptWord> words;

    const Uuid& id() const { return wordIDs.first(); }

    bool operator==(const CaptionSentence&) const = default;
};

// The project's transcript cut into sentences, in time order.
QList<CaptionSentence> captionSentences(const EditingProject& project);

} // namespace vido
