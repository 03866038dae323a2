#include "render/motion/PointerTrajectory.h"

#include "base/TimeTolerance.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vido {

namespace {

// A larger gap between samples breaks smoothing, interpolation and visibility.
constexpr double continuityGap = 0.2;
constexpr double baseStiffness = 58;
constexpr double strengthBase = 0.2;

struct Event {
    PointerSample sample;
    const RecordedClick* click = nullptr;
    bool isRelease = false;
};

// Samples and clicks merged into one time-ordered list: each click is a press
// at its point and a release one hold later, unless the next press comes
// first or something already stands at the release's time.
std::vector<Event> events(const QList<PointerSample>& samples, const QList<RecordedClick>& clicks)
{
    std::vector<Event> out;
    out.reserve(samples.size() + 2 * clicks.size());
    Event pending;
    bool hasPending = false;
    const auto emitPending = [&] {
        if (out.empty() || !sameTime(out.back().sample.seconds, pending.sample.seconds))
            out.push_back(pending);
        hasPending = false;
    };
    qsizetype next = 0;
    const auto emitSamplesUntil = [&](auto isDue) {
        for (; next < samples.size() && isDue(samples[next]); ++next) {
            const PointerSample& sample = samples[next];
            if (hasPending && reaches(sample.seconds - pending.sample.seconds, 0)) {
                // A sample at the release's own time stands in for it.
                if (sameTime(sample.seconds, pending.sample.seconds))
                    hasPending = false;
                else
                    emitPending();
            }
            out.push_back({sample});
        }
    };

    for (const RecordedClick& click : clicks) {
        emitSamplesUntil([&](const PointerSample& s) { return s.seconds <= click.seconds; });
        Event press;
        press.sample.seconds = click.seconds;
        press.sample.x = click.x;
        press.sample.y = click.y;
        press.click = &click;
        if (next > 0 && samples[next - 1].visible)
            press.sample.cursorID = samples[next - 1].cursorID;
        else if (next < samples.size())
            press.sample.cursorID = samples[next].cursorID;
        if (hasPending) {
            if (reaches(click.seconds - pending.sample.seconds, 0))
                emitPending();
            else
                hasPending = false;
        }
        out.push_back(press);
        Event release = press;
        release.sample.seconds = click.seconds + PointerTrajectory::clickHold;
        release.click = nullptr;
        release.isRelease = true;
        pending = std::move(release);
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
    if (!std::isfinite(seconds))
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
    const std::vector<Event> list = events(samples, clicks_);

    const int s = std::clamp(strength, 0, 100);
    const double omega = baseStiffness * std::pow(strengthBase, s / 100.0);
    Vector p, v, target;
    double previousTime = 0;
    bool previousVisible = false;
    std::optional<QString> previousCursor;
    // The click that pins the pointer, if any.
    const RecordedClick* hold = nullptr;

    samples_.reserve(qsizetype(list.size()));
    for (size_t i = 0; i < list.size(); ++i) {
        const Event& event = list[i];
        const PointerSample& raw = event.sample;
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
        PointerSample out{.seconds = raw.seconds,
                          .x = p.x,
                          .y = p.y,
                          .visible = visible,
                          .cursorID = event.isRelease && previousCursor ? previousCursor : raw.cursorID,
                          .interpolated = raw.interpolated};
        previousCursor = out.cursorID;
        samples_.append(std::move(out));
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
