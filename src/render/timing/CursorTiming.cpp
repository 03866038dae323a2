#include "render/timing/CursorTiming.h"

#include "base/TimeTolerance.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vido {

namespace {

// Keeps the last output moment inside the last stretch, and gives a moment
// just before a stretch's start to that stretch.
constexpr double outputGuard = 1e-6;
// Stretches whose source ends meet this closely join without a cut.
constexpr double joinTolerance = 2e-5;

// The second of two left clicks close in time and place on the canvas.
bool isSecondPress(const OutputClick& first, const OutputClick& second)
{
    if (second.click.right.value_or(false))
        return false;
    const double recorded = second.click.seconds - first.click.seconds;
    const double shown = second.time - first.time;
    return reaches(recorded, 0.03) && within(recorded, 0.32) && reaches(shown, 0.015) && within(shown, 0.32)
        && std::hypot(second.click.x - first.click.x, second.click.y - first.click.y) < 0.012;
}

} // namespace

CursorTiming::CursorTiming(QList<EditorVideo::Segment> segments, const MediaTimeRange& range)
    : segments_(std::move(segments))
    , start_(range.start.seconds())
    , duration_(range.duration.seconds())
{
    stretches_.reserve(segments_.size());
    for (const EditorVideo::Segment& segment : segments_)
        stretches_.append({segment.at.seconds(), segment.source.start.seconds(), segment.source.end().seconds(),
                           segment.rate});
}

std::optional<double> CursorTiming::outputTime(double source, bool clamped) const
{
    if (stretches_.isEmpty()) {
        const double output = source - start_;
        if (clamped)
            return std::clamp(output, 0.0, duration_);
        if (start_ <= source && source < start_ + duration_)
            return output;
        return std::nullopt;
    }
    // A moment exactly at a stretch's source end belongs to the next one.
    const auto found = std::upper_bound(stretches_.cbegin(), stretches_.cend(), source,
                                        [](double t, const Stretch& s) { return t < s.sourceEnd; });
    if (found == stretches_.cend())
        return clamped ? std::optional<double>(duration_) : std::nullopt;
    const double intoStretch = source - found->sourceStart;
    if (intoStretch < 0 && !clamped)
        return std::nullopt;
    return std::max(intoStretch, 0.0) / found->rate + (found->at - start_);
}

double CursorTiming::sourceTime(double output) const
{
    const double last = duration_ - outputGuard;
    const double clampedOutput = last < 0 ? 0 : std::min(std::max(output, 0.0), last);
    const double moment = start_ + clampedOutput;
    const auto next = std::upper_bound(stretches_.cbegin(), stretches_.cend(), moment + outputGuard,
                                       [](double t, const Stretch& s) { return t < s.at; });
    if (next == stretches_.cbegin())
        return moment;
    const Stretch& stretch = *(next - 1);
    return stretch.sourceStart + stretch.rate * (moment - stretch.at);
}

bool CursorTiming::isContinuous(double from, double to) const
{
    const double low = std::min(from, to);
    const double high = std::max(from, to);
    if (stretches_.size() < 2 || !(low < high))
        return true;
    auto stretch = std::upper_bound(stretches_.cbegin(), stretches_.cend(), start_ + low,
                                    [](double t, const Stretch& s) { return t < s.at; });
    for (; stretch != stretches_.cend(); ++stretch) {
        if (stretch->at > start_ + high)
            return true;
        if (stretch != stretches_.cbegin() && std::abs(stretch->sourceStart - (stretch - 1)->sourceEnd) > joinTolerance)
            return false;
    }
    return true;
}

double CursorTiming::lastFrameTime(double frameDuration) const
{
    const double frames = std::ceil(duration_ / frameDuration - 1e-6) - 1;
    return std::max(frames, 0.0) * frameDuration;
}

QList<OutputClick> CursorTiming::outputClicks(const QList<RecordedClick>& clicks) const
{
    QList<OutputClick> placed;
    for (const RecordedClick& click : clicks)
        if (const auto time = outputTime(click.seconds, false))
            placed.append({*time, click});
    std::stable_sort(placed.begin(), placed.end(),
                     [](const OutputClick& a, const OutputClick& b) { return a.time < b.time; });
    return placed;
}

QList<OutputClick::Hit> OutputClick::hits(const QList<OutputClick>& clicks)
{
    constexpr double minimumGap = 0.059999;
    QList<Hit> hits;
    double last = -std::numeric_limits<double>::infinity();
    for (qsizetype i = 0; i < clicks.size(); ++i) {
        const OutputClick& current = clicks[i];
        if (current.time - last < minimumGap)
            continue;
        const RecordedClick& click = current.click;
        const double u = std::fmod(click.seconds * 48000 + click.x * 137 + click.y * 197, 101) / 50 - 1;
        const bool right = click.right.value_or(false);
        const double pitch = (right ? 0.88 : 1.0) * (1 + 0.03 * u);
        const double decibels = (right ? -5.0 : 0.0) + 2 * u;
        hits.append({current.time, pitch, decibels});
        last = current.time;
        if (!right && i + 1 < clicks.size() && isSecondPress(current, clicks[i + 1])) {
            ++i;
            hits.append({clicks[i].time, pitch, decibels - 0.8});
            last = clicks[i].time;
        }
    }
    return hits;
}

double springEase(double x)
{
    if (!(x >= 0))
        return 0;
    if (x >= 1)
        return 1;
    const double s = x * x * (3 - 2 * x);
    const double k = (1 - (1 + 8 * x) * std::exp(-8 * x)) / 0.9969808363488774;
    return s + (1 - s) * k;
}

} // namespace vido
