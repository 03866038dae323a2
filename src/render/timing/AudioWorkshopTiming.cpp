#include "render/timing/AudioWorkshopTiming.h"

#include <algorithm>
#include <cmath>

namespace vido {

namespace {

constexpr double mergeTolerance = 1e-6;
constexpr double rangeEndGuard = 1e-6;

// A stretch of the timeline with its output position measured from the
// timeline's start.
struct Placed {
    double sourceStart;
    double sourceEnd;
    double output;
    double rate;

    double outputEnd() const { return output + (sourceEnd - sourceStart) / rate; }
};

// Without segments the timeline is one stretch over its range at rate 1.
QList<Placed> placedStretches(const CursorTiming& timeline)
{
    QList<Placed> placed;
    if (timeline.stretches().isEmpty()) {
        placed.append({timeline.start(), timeline.start() + timeline.duration(), 0, 1});
        return placed;
    }
    placed.reserve(timeline.stretches().size());
    for (const CursorTiming::Stretch& s : timeline.stretches())
        placed.append({s.sourceStart, s.sourceEnd, s.at - timeline.start(), s.rate});
    return placed;
}

double sourceEnd(const CursorTiming& timeline)
{
    return timeline.stretches().isEmpty() ? timeline.start() + timeline.duration()
                                          : timeline.stretches().last().sourceEnd;
}

} // namespace

std::optional<double> AudioWorkshopTiming::materialTime(double output, bool rangeEnd) const
{
    const double source = output >= timeline.duration()
        ? sourceEnd(timeline)
        : timeline.sourceTime(rangeEnd ? std::max(output - rangeEndGuard, 0.0) : output);
    const double local = source - offset;
    if (!(local >= 0) || !(length > 0))
        return std::nullopt;
    if (repeats)
        return materialStart + std::fmod(local, length);
    if (local > length)
        return std::nullopt;
    return materialStart + local;
}

std::optional<double> AudioWorkshopTiming::outputTime(double material) const
{
    return timeline.outputTime(material + offset - materialStart, false);
}

QList<AudioWorkshopTiming::Range> AudioWorkshopTiming::materialRanges(double from, double to) const
{
    if (!(length > 0) || from == to)
        return {};
    QList<Range> ranges;
    for (const Placed& stretch : placedStretches(timeline)) {
        const double low = std::max(from, stretch.output);
        const double high = std::min(to, stretch.outputEnd());
        if (!(low < high))
            continue;
        const double first = std::max(stretch.sourceStart + stretch.rate * (low - stretch.output) - offset, 0.0);
        double last = stretch.sourceStart + stretch.rate * (high - stretch.output) - offset;
        if (!repeats)
            last = std::min(last, length);
        if (!(first < last))
            continue;
        // A span of a whole repetition or more covers all of the material
        // once the pieces are merged; splitting it would only cost time.
        if (last - first >= length) {
            ranges.append({materialStart, materialStart + length});
            continue;
        }
        for (double k = std::floor(first / length); k < std::ceil(last / length); ++k) {
            const Range piece{materialStart + std::max(first - k * length, 0.0),
                              materialStart + std::min(last - k * length, length)};
            if (piece.start < piece.end)
                ranges.append(piece);
        }
    }
    std::stable_sort(ranges.begin(), ranges.end(), [](const Range& a, const Range& b) { return a.start < b.start; });
    QList<Range> merged;
    for (const Range& range : ranges) {
        if (!merged.isEmpty() && range.start <= merged.last().end + mergeTolerance)
            merged.last().end = std::max(merged.last().end, range.end);
        else
            merged.append(range);
    }
    return merged;
}

QList<AudioWorkshopTiming::Range> AudioWorkshopTiming::outputRanges(double from, double to) const
{
    if (!(length > 0) || from == to)
        return {};
    double repetitions = 1;
    if (repeats) {
        repetitions = std::ceil(std::max(sourceEnd(timeline) - offset, 0.0) / length);
        if (!(repetitions >= 1) || !std::isfinite(repetitions))
            repetitions = 1;
    }
    const QList<Placed> stretches = placedStretches(timeline);
    QList<Range> ranges;
    for (double i = 0; i < repetitions; ++i) {
        const double first = std::max(from - materialStart, 0.0) + offset + i * length;
        const double last = std::min(to - materialStart, length) + offset + i * length;
        // Stretches follow the recording, so only those ending after `first` can meet it.
        auto stretch = std::upper_bound(stretches.cbegin(), stretches.cend(), first,
                                        [](double t, const Placed& s) { return t < s.sourceEnd; });
        for (; stretch != stretches.cend() && stretch->sourceStart < last; ++stretch) {
            const double lower = std::max(first, stretch->sourceStart);
            const double upper = std::min(last, stretch->sourceEnd);
            if (lower < upper)
                ranges.append({stretch->output + (lower - stretch->sourceStart) / stretch->rate,
                               stretch->output + (upper - stretch->sourceStart) / stretch->rate});
        }
    }
    return ranges;
}

QList<AudioSpectralRegion> AudioWorkshopTiming::spectralRegions(double from, double to, double low, double high) const
{
    const Uuid group = Uuid::create();
    QList<AudioSpectralRegion> regions;
    for (const Range& range : materialRanges(from, to))
        regions.append({Uuid::create(), range.start, range.end, low, high, AudioSpectralRegion::defaultGainDB, group});
    return regions;
}

} // namespace vido
