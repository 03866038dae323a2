#pragma once

#include "model/types/PointerSample.h"
#include "model/types/RecordedClick.h"

#include <QList>
#include <optional>

namespace vido {

// The pointer track the video shows: the recorded samples smoothed by a
// critically damped spring, pinned to every click for a moment, and sampled
// at any source time.
class PointerTrajectory {
public:
    // A click pins the pointer this long; its release follows by as much.
    static constexpr double clickHold = 0.075;

    PointerTrajectory() = default;
    // `samples` in time order, `clicks` in any order, `strength` 0 … 100.
    PointerTrajectory(const QList<PointerSample>& samples, const QList<RecordedClick>& clicks, int strength);

    // One smoothed sample per event, in time order.
    const QList<PointerSample>& samples() const { return samples_; }
    // The clicks sorted by time.
    const QList<RecordedClick>& clicks() const { return clicks_; }

    // No value where no pointer is shown.
    std::optional<PointerSample> sample(double seconds) const;
    // The last click at or before `seconds`.
    std::optional<RecordedClick> lastClick(double seconds) const;

    bool operator==(const PointerTrajectory&) const = default;

private:
    QList<PointerSample> samples_;
    QList<RecordedClick> clicks_;
};

} // namespace vido
