#pragma once

#include "base/MediaTime.h"

#include <QList>

namespace vido {

// The volume of one mix track over output time, as the platform's audio-mix
// parameters hold it: steps and linear ramps at rational times (timescale
// 60000). Unity before the first change.
class VolumeTrack {
public:
    void set(float volume, MediaTime at);
    void ramp(float from, float to, MediaTime start, MediaTime end);

    struct Change {
        double start;
        double end; // == start for a step
        float from;
        float to;
        bool operator==(const Change&) const = default;
    };
    const QList<Change>& changes() const { return changes_; }
    float at(double seconds) const;
    bool isEmpty() const { return changes_.isEmpty(); }

private:
    QList<Change> changes_; // by start
};

} // namespace vido
