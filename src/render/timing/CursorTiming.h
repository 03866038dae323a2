#pragma once

#include "model/types/RecordedClick.h"
#include "render/timing/EditorVideoSegment.h"

#include <QList>
#include <optional>

namespace vido {

// A recorded click placed on the output timeline.
struct OutputClick {
    double time = 0;
    RecordedClick click;

    bool operator==(const OutputClick&) const = default;
};

// The map between source time and output time of one range: segments laid
// end to end in the output, in the order of the recording. Output times are
// seconds from `start`. A value that is never changed after it is built, so
// it is copied freely between threads; lookups are bisections that allocate
// nothing.
class CursorTiming {
public:
    // One segment in seconds.
    struct Stretch {
        double at = 0;
        double sourceStart = 0;
        double sourceEnd = 0;
        double rate = 1;
    };

    CursorTiming() = default;
    CursorTiming(QList<EditorVideo::Segment> segments, const MediaTimeRange& range);

    const QList<EditorVideo::Segment>& segments() const { return segments_; }
    // The segments in seconds, in the same order.
    const QList<Stretch>& stretches() const { return stretches_; }
    double start() const { return start_; }
    double duration() const { return duration_; }

    // Nothing for a moment in a cut or outside the range, unless `clamped`:
    // then a moment in a cut maps to where the next stretch begins.
    std::optional<double> outputTime(double source, bool clamped) const;
    // The source moment shown at `output`, which is kept inside the range.
    double sourceTime(double output) const;
    // Whether the output interval crosses no cut (rate changes alone do not count).
    bool isContinuous(double from, double to) const;
    // The output time of the last frame that begins before the end of the range.
    double lastFrameTime(double frameDuration) const;
    // The clicks that are shown, sorted by output time (stable).
    QList<OutputClick> outputClicks(const QList<RecordedClick>& clicks) const;

private:
    QList<EditorVideo::Segment> segments_;
    QList<Stretch> stretches_;
    double start_ = 0;
    double duration_ = 0;
};

// The easing of the cursor loop and of camera and caption animations:
// smoothstep blended into the step response of a critically damped spring,
// 0 below 0 (and for NaN), exactly 1 from 1 on.
double springEase(double x);

} // namespace vido
