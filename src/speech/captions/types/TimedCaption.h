#pragma once

#include <QList>
#include <QString>

namespace vido {

// One caption as a subtitle track carries it: seconds of the exported output
// and the cue's text (lines joined by line feeds).
struct TimedCaption {
    double start = 0;
    double end = 0;
    QString text;

    bool operator==(const TimedCaption&) const = default;
};

// The captions of one language, in time order.
struct SubtitleTrack {
    QString language;
    QList<TimedCaption> cues;

    bool operator==(const SubtitleTrack&) const = default;
};

} // namespace vido
