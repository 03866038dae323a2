#include "audio/engine/mix/VolumeTrack.h"

#include <algorithm>

namespace vido {

namespace {

double onTimescale(MediaTime t)
{
    return MediaTime::fromSeconds(t.seconds(), MediaTime::defaultTimescale).seconds();
}

} // namespace

void VolumeTrack::set(float volume, MediaTime at)
{
    ramp(volume, volume, at, at);
}

void VolumeTrack::ramp(float from, float to, MediaTime start, MediaTime end)
{
    const Change change{onTimescale(start), onTimescale(end), from, to};
    const auto after = std::upper_bound(changes_.begin(), changes_.end(), change.start,
                                        [](double t, const Change& c) { return t < c.start; });
    changes_.insert(after, change);
}

float VolumeTrack::at(double seconds) const
{
    // The latest change that has begun decides.
    const auto after = std::upper_bound(changes_.begin(), changes_.end(), seconds,
                                        [](double t, const Change& c) { return t < c.start; });
    if (after == changes_.begin())
        return 1;
    const Change& change = *(after - 1);
    if (seconds >= change.end)
        return change.to;
    return change.from + (change.to - change.from) * float((seconds - change.start) / (change.end - change.start));
}

} // namespace vido
