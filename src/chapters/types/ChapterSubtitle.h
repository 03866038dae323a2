#pragma once

#include <QList>
#include <QString>

namespace vido::ChapterTrack {

// One caption as a subtitle track carries it: seconds of the exported output
// and the cue's text (lines joined by line feeds).
struct Cue {
    double start = 0;
    double end = 0;
    QString text;

    bool operator==(const Cue&) const = default;
};

// The captions of one language, in time order.
struct Subtitle {
    QString language;
    QList<Cue> cues;

    bool operator==(const Subtitle&) const = default;
};

} // namespace vido::ChapterTrack
