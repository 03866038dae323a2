#pragma once

#include "base/Uuid.h"

#include <QList>
#include <QString>

namespace vido {

// One caption: one or two lines shown from `start` to `end` on the output
// timeline (seconds from the timing's start).
struct CaptionCue {
    // A displayed word or part of one transcript word.
    struct Word {
        Uuid id;
        // Index among the parts of that transcript word within one section.
        int part = 0;
        QString text;
        double start = 0;
        double end = 0;
        // The next part is the rest of the same token, cut at the line length:
        // texts built for reading join the two without a space.
        bool continues = false;

        bool operator==(const Word&) const = default;
    };

    QList<Word> words;
    QList<QList<Word>> lines;
    // Source start of the cue's section, which identifies the section.
    double section = 0;
    double sectionStart = 0;
    double sectionEnd = 0;
    double start = 0;
    double end = 0;

    bool operator==(const CaptionCue&) const = default;

    // First word's id, section and part: stable across rebuilds.
    QString id() const;
    // Words of a line joined by spaces, lines by a line feed.
    QString text() const;
    // Grapheme clusters of the words plus one per gap between them.
    qsizetype characterCount() const;
    bool isTooFastToRead() const;
    // Each transcript word once, in order of first appearance.
    QList<Uuid> wordIDs() const;
    // Whether `next`, the cue after this one, may be merged into it.
    bool canMerge(const CaptionCue& next, double aspectRatio) const;
};

// The words' texts as one reading text: single spaces, no space inside a
// token that was cut into parts.
QString readingText(const QList<CaptionCue::Word>& words);

} // namespace vido
