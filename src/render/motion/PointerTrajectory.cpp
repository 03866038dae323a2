#include "render/motion/PointerTrajectory.h"

#include "base/TimeTolerance.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace vido {

namespace {

// A larger gap between samples breaks smoothing, interpolation and visibility.
constexpr double continuityGap = 0.2;
constexpr double baseStiffness = 58;
constexpr double strengthBase = 0.2;

struct Event {
    const PointerSample* sample = nullptr; // in the input, or a press or release of `Events::made`
    const RecordedClick* click = nullptr;
    bool isRelease = false;
};

// Events point at the samples instead of copying them: an hour's track is
// hundreds of thousands of samples.
struct Events {
    std::vector<Event> list;
    std::deque<PointerSample> made; // keeps its elements in place as it grows
};

// Samples and clicks merged into one time-ordered list: each click is a press
// at its point and a release one hold later, unless the next press comes
// first or something already stands at the release's time.
Events events(const QList<PointerSample>& samples, const QList<RecordedClick>& clicks)
{
    Events out;
    out.list.reserve(samples.size() + 2 * clicks.size());
    PointerSample pending; // the release of the last press
    bool hasPending = false;
    const auto emitPending = [&] {
        if (out.list.empty() || !sameTime(out.list.back().sample->seconds, pending.seconds)) {
            out.made.push_back(pending);
            out.list.push_back({&out.made.back(), nullptr, true});
        }
        hasPending = false;
    };
    qsizetype next = 0;
    const auto emitSamplesUntil = [&](auto isDue) {
        for (; next < samples.size() && isDue(samples[next]); ++next) {
            const PointerSample& sample = samples[next];
            if (hasPending && reaches(sample.seconds - pending.seconds, 0)) {
                // A sample at the release's own time stands in for it.
                if (sameTime(sample.seconds, pending.seconds))
                    hasPending = false;
                else
                    emitPending();
            }
            out.list.push_back({&sample});
        }
    };

    for (const RecordedClick& click : clicks) {
        emitSamplesUntil([&](const PointerSample& s) { return s.seconds <= click.seconds; });
        PointerSample press;
        press.seconds = click.seconds;
        press.x = click.x;
        press.y = click.y;
        if (next > 0 && samples[next - 1].visible)
            press.cursorID = samples[next - 1].cursorID;
        else if (next < samples.size())
            press.cursorID = samples[next].cursorID;
        if (hasPending) {
            if (reaches(click.seconds - pending.seconds, 0))
                emitPending();
            else
                hasPending = false;
        }
        out.made.push_back(press);
        out.list.push_back({&out.made.back(), &click});
        pending = std::move(press);
        pending.seconds = click.seconds + PointerTrajectory::clickHold;
        hasPending = true;
    }
    emitSamplesUntil([](const PointerSample&) { return true; });
    if (hasPending)
        emitPending();
    return out;
}

// How many time-ordered entries lie at or before `seconds`; none for a time
// that is not finite.
template <class T> qsizetype countUntil(const QList<T>& list, double seconds)
{
    // +∞ lies after every entry; only a time that is not a number finds none.
    if (std::isnan(seconds))
        return 0;
    const auto after = std::upper_bound(list.begin(), list.end(), seconds,
                                        [](double t, const T& entry) { return t < entry.seconds; });
    return after - list.begin();
}

struct Vector {
    double x = 0;
    double y = 0;
};

} // namespace

PointerTrajectory::PointerTrajectory(const QList<PointerSample>& samples, const QList<RecordedClick>& clicks,
                                     int strength)
    : clicks_(clicks)
{
    std::stable_sort(clicks_.begin(), clicks_.end(),
                     [](const RecordedClick& a, const RecordedClick& b) { return a.seconds < b.seconds; });
    const Events merged = events(samples, clicks_);
    const std::vector<Event>& list = merged.list;

    const int s = std::clamp(strength, 0, 100);
    const double omega = baseStiffness * std::pow(strengthBase, s / 100.0);
    Vector p, v, target;
    double previousTime = 0;
    bool previousVisible = false;
    // The last output's cursor: `samples_` is reserved whole, so it stays in place.
    const std::optional<QString>* previousCursor = nullptr;
    // The click that pins the pointer, if any.
    const RecordedClick* hold = nullptr;

    samples_.reserve(qsizetype(list.size()));
    for (size_t i = 0; i < list.size(); ++i) {
        const Event& event = list[i];
        const PointerSample& raw = *event.sample;
        bool visible = raw.visible;
        if (event.click) {
            p = {raw.x, raw.y};
            v = {};
            hold = event.click;
        } else if (hold) {
            if (!reaches(raw.seconds - hold->seconds, clickHold)) {
                p = {hold->x, hold->y};
                v = {};
                visible = true;
            } else {
                hold = nullptr;
            }
        } else {
            const double dt = raw.seconds - previousTime;
            if (s >= 1 && i > 0 && raw.visible && previousVisible && !reaches(dt, continuityGap)) {
                if (dt > 0) {
                    const double decay = std::exp(-omega * dt);
                    const auto step = [&](double& position, double& velocity, double goal) {
                        const double x0 = position - goal;
                        const double a = velocity + omega * x0;
                        position = goal + decay * (x0 + dt * a);
                        velocity = decay * (velocity - omega * dt * a);
                    };
                    step(p.x, v.x, target.x);
                    step(p.y, v.y, target.y);
                }
                visible = true;
            } else {
                p = {raw.x, raw.y};
                v = {};
            }
        }
        const bool keepsCursor = event.isRelease && previousCursor && previousCursor->has_value();
        PointerSample out{.seconds = raw.seconds,
                          .x = p.x,
                          .y = p.y,
                          .visible = visible,
                          .cursorID = keepsCursor ? *previousCursor : raw.cursorID,
                          .interpolated = raw.interpolated};
        samples_.append(std::move(out));
        previousCursor = &samples_.back().cursorID;
        if (!event.isRelease)
            target = {raw.x, raw.y};
        previousTime = raw.seconds;
        previousVisible = visible;
    }
}

std::optional<RecordedClick> PointerTrajectory::lastClick(double seconds) const
{
    const qsizetype count = countUntil(clicks_, seconds);
    if (count == 0)
        return std::nullopt;
    return clicks_[count - 1];
}

std::optional<PointerSample> PointerTrajectory::sample(double seconds) const
{
    const qsizetype count = countUntil(samples_, seconds);
    if (count == 0)
        return std::nullopt;
    const PointerSample& found = samples_[count - 1];
    if (!found.visible || reaches(seconds - found.seconds, continuityGap))
        return std::nullopt;

    PointerSample result = found;
    const auto click = lastClick(seconds);
    if (click && !reaches(seconds - click->seconds, clickHold)) {
        result.x = click->x;
        result.y = click->y;
    } else if (count < samples_.size() && samples_[count].visible) {
        const PointerSample& next = samples_[count];
        const double gap = next.seconds - found.seconds;
        if (gap > 0 && !reaches(gap, continuityGap)) {
            const double f = (seconds - found.seconds) / gap;
            result.x = found.x + f * (next.x - found.x);
            result.y = found.y + f * (next.y - found.y);
        }
    }
    return result;
}

} // namespace vido
