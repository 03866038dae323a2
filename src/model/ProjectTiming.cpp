#include "model/EditingProject.h"

#include "base/TimeTolerance.h"
#include "model/SortByStart.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace vido {

namespace {

constexpr double shortestKeptStretch = 1.0 / 120;
constexpr double slowestRate = 0.25;
constexpr double fastestRate = 4;
constexpr double smallestRateChange = 0.001;
constexpr double widestHalfTransition = 0.4;
constexpr double narrowestHalfTransition = 0.04;

// A damaged or hand-edited rate never reaches a division: not finite plays
// as 1, anything else (zero and negative included) is clamped.
double clampedRate(double rate) { return std::isfinite(rate) ? std::clamp(rate, slowestRate, fastestRate) : 1.0; }

const EditingProject::TempoTransition* transitionAt(const QList<EditingProject::TempoTransition>& transitions,
                                                    double seconds)
{
    for (const auto& transition : transitions)
        if (transition.start <= seconds && seconds < transition.end)
            return &transition;
    return nullptr;
}

} // namespace

double EditingProject::TempoTransition::rate(double seconds) const
{
    double step = std::floor((seconds - start) / stepLength());
    if (!(step >= 0))
        step = 0;
    step = std::min(step, double(steps - 1));
    const double s = (step + 0.5) / steps;
    return from + (to - from) * s * s * (3 - 2 * s);
}

QList<MediaTimeRange> EditingProject::keptRanges(const MediaTimeRange& range) const
{
    const double rangeStart = range.start.seconds();
    const double rangeEnd = range.end().seconds();
    QList<CutRange> sorted = cuts.value_or(QList<CutRange>{});
    sortByStart(sorted);

    QList<MediaTimeRange> kept;
    const auto keep = [&](double from, double to) {
        if (reaches(to - from, shortestKeptStretch))
            kept.append(MediaTimeRange::fromSeconds(from, to));
    };
    double cursor = rangeStart;
    for (const CutRange& cut : sorted) {
        if (!(cut.end > cursor && cut.start < rangeEnd && cut.start < cut.end))
            continue;
        keep(cursor, cut.start);
        cursor = std::max(cursor, std::min(cut.end, rangeEnd));
    }
    keep(cursor, rangeEnd);
    return kept;
}

QList<double> EditingProject::speedBoundaries() const
{
    QList<double> bounds;
    for (const SpeedSection& section : speed.value_or(QList<SpeedSection>{}))
        for (double bound : {section.start, section.end})
            if (std::isfinite(bound))
                bounds.append(bound);
    std::sort(bounds.begin(), bounds.end());
    bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());
    return bounds;
}

double EditingProject::sectionRate(double seconds) const
{
    if (!speed)
        return 1;
    // Where sections overlap, the later one wins.
    for (auto section = speed->crbegin(); section != speed->crend(); ++section)
        if (section->start <= seconds && seconds < section->end)
            return clampedRate(section->rate);
    return 1;
}

QList<EditingProject::TempoTransition> EditingProject::tempoTransitions() const
{
    if (!smoothSpeed.value_or(false))
        return {};
    const QList<double> bounds = speedBoundaries();
    QList<TempoTransition> transitions;
    for (qsizetype i = 0; i < bounds.size(); ++i) {
        const double boundary = bounds[i];
        if (!(boundary > 0))
            continue;
        const double before = sectionRate(std::nextafter(boundary, -std::numeric_limits<double>::infinity()));
        const double after = sectionRate(boundary);
        if (!(std::abs(after - before) > smallestRateChange))
            continue;
        const double previous = i > 0 ? bounds[i - 1] : 0;
        const double next = i + 1 < bounds.size() ? bounds[i + 1] : boundary + 1;
        // Reaching at most halfway to the neighbouring boundaries keeps
        // transitions from overlapping.
        const double half = std::min({(boundary - previous) / 2, (next - boundary) / 2, widestHalfTransition});
        if (!reaches(half, narrowestHalfTransition))
            continue;
        transitions.append({boundary - half, boundary + half, before, after});
    }
    return transitions;
}

double EditingProject::playbackRate(double seconds) const { return playbackRate(seconds, tempoTransitions()); }

double EditingProject::playbackRate(double seconds, const QList<TempoTransition>& transitions) const
{
    if (const TempoTransition* transition = transitionAt(transitions, seconds))
        return transition->rate(seconds);
    return sectionRate(seconds);
}

QList<EditingProject::VideoSegment> EditingProject::videoSegments(const MediaTimeRange& range) const
{
    const QList<TempoTransition> transitions = tempoTransitions();
    // Every place where the rate may change: the section bounds and the step
    // bounds of each transition. Sorted once so each kept range takes its share.
    const QList<double> bounds = speedBoundaries();
    std::vector<double> grid(bounds.cbegin(), bounds.cend());
    for (const TempoTransition& transition : transitions)
        for (int k = 0; k <= TempoTransition::steps; ++k)
            grid.push_back(transition.start + k * (transition.end - transition.start) / TempoTransition::steps);
    std::sort(grid.begin(), grid.end());

    QList<VideoSegment> segments;
    std::vector<MediaTime> points;
    for (const MediaTimeRange& kept : keptRanges(range)) {
        const double keptStart = kept.start.seconds();
        const double keptEnd = kept.end().seconds();
        points.assign({kept.start, kept.end()});
        for (auto u = std::upper_bound(grid.cbegin(), grid.cend(), keptStart); u != grid.cend() && *u < keptEnd; ++u)
            points.push_back(MediaTime::fromSeconds(*u));
        std::sort(points.begin(), points.end());
        points.erase(std::unique(points.begin(), points.end()), points.end());

        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const MediaTime a = points[i];
            const MediaTime b = points[i + 1];
            const double middle = (a.seconds() + b.seconds()) / 2;
            const TempoTransition* transition = transitionAt(transitions, middle);
            segments.append({MediaTimeRange::between(a, b), transition ? transition->rate(middle) : sectionRate(middle)});
        }
    }
    return segments;
}

} // namespace vido
