#include "render/motion/ZoomCamera.h"

#include "base/TimeTolerance.h"
#include "render/motion/PointerTrajectory.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vido {

namespace {

constexpr double longestSegment = 86400;
constexpr double largestZoom = 4;
// How old a caret sample may be and still be followed.
constexpr double typingFollowWindow = 0.55;
constexpr double loupeSettleTime = 0.25;

double centreLimited(double value, double zoom)
{
    const double half = 0.5 / zoom;
    return std::clamp(value, half, 1 - half);
}

bool usable(const ZoomSegment& zoom)
{
    return zoom.enabled && std::isfinite(zoom.start) && zoom.start >= 0 && std::isfinite(zoom.duration)
        && zoom.duration > 0 && zoom.duration <= longestSegment && std::isfinite(zoom.x) && std::isfinite(zoom.y)
        && std::isfinite(zoom.magnification) && std::isfinite(zoom.start + zoom.duration);
}

double end(const ZoomSegment& zoom) { return zoom.start + zoom.duration; }

double settleTime(const ZoomSegment& zoom)
{
    return transitionDuration(zoom.easing.value_or(ZoomSegment::Easing::mellow));
}

struct Spring {
    double value = 0;
    double velocity = 0;

    // Exact over one frame step for a critically damped spring.
    void step(double goal, double omega, double decay)
    {
        constexpr double h = ZoomCamera::frameStep;
        const double x0 = value - goal;
        const double a = velocity + omega * x0;
        value = goal + decay * (x0 + a * h);
        velocity = decay * (velocity - omega * h * a);
    }
};

struct ShotBuilder {
    const PointerTrajectory& pointer;
    const std::vector<TypingFocus>& carets;
    const ZoomCamera::SourceTimeAtOutput& sourceTime;
    const std::optional<SourceCrop>& crop;

    QPointF intoCrop(const QPointF& point) const
    {
        if (!crop)
            return point;
        return crop->mapPoint(point, true).value_or(point);
    }

    std::optional<QPointF> followPoint(const ZoomSegment& segment, double time, size_t& caretEnd) const
    {
        std::optional<QPointF> point;
        if (segment.source == QLatin1String("keyboard")) {
            while (caretEnd < carets.size() && carets[caretEnd].seconds <= time)
                ++caretEnd;
            if (caretEnd > 0) {
                const TypingFocus& caret = carets[caretEnd - 1];
                const double age = time - caret.seconds;
                if (age >= 0 && within(age, typingFollowWindow))
                    point = QPointF(caret.x, caret.y);
            }
        } else if (const auto sample = pointer.sample(sourceTime ? sourceTime(time) : time)) {
            point = QPointF(sample->x, sample->y);
        }
        if (point && crop)
            return crop->mapPoint(*point, false);
        return point;
    }

    QList<ZoomCamera::Pose> frames(const std::vector<const ZoomSegment*>& group) const
    {
        const ZoomSegment& first = *group.front();
        const ZoomSegment& last = *group.back();
        const double lastSettle = settleTime(last);
        const double span = end(last) - first.start + 2 * lastSettle;
        const auto steps = qsizetype(std::ceil(span / ZoomCamera::frameStep));

        QList<ZoomCamera::Pose> poses;
        poses.reserve(steps + 1);
        poses.append(ZoomCamera::Pose::identity());
        Spring zoom{1}, x{0.5}, y{0.5};
        QPointF base(0.5, 0.5);
        size_t active = 0;
        size_t caretEnd = 0;
        const ZoomSegment* remembered = nullptr;
        for (qsizetype k = 1; k <= steps; ++k) {
            const double time = first.start + double(k - 1) / 60;
            while (active + 1 < group.size() && group[active + 1]->start <= time)
                ++active;
            const ZoomSegment& current = *group[active];
            const bool inside = time < end(current);
            const ZoomSegment* target = inside ? &current
                : active + 1 < group.size()    ? group[active + 1]
                                               : nullptr;

            QPointF goal(0.5, 0.5);
            double goalZoom = 1;
            double settle = lastSettle;
            if (target) {
                const bool loupe = target->resolvedStyle() == ZoomSegment::Style::loupe;
                if (target != remembered) {
                    base = loupe ? QPointF(0.5, 0.5) : intoCrop(QPointF(target->x, target->y));
                    remembered = target;
                }
                goalZoom = loupe ? 1 : std::clamp(target->magnification, 1.0, largestZoom);
                const auto follow = inside && !loupe ? followPoint(*target, time, caretEnd) : std::nullopt;
                if (follow) {
                    const double m = std::max(zoom.value, 1.0);
                    const double deadZone = 1 / (6 * m);
                    const auto chase = [&](double& axis, double centre, double wanted) {
                        if (std::abs(wanted - centre) > deadZone)
                            axis = std::clamp(axis, wanted - deadZone, wanted + deadZone);
                    };
                    chase(base.rx(), centreLimited(x.value, m), follow->x());
                    chase(base.ry(), centreLimited(y.value, m), follow->y());
                }
                base = QPointF(centreLimited(base.x(), goalZoom), centreLimited(base.y(), goalZoom));
                goal = base;
                settle = loupe ? loupeSettleTime : settleTime(*target);
            }

            const double omega = 6 / settle;
            const double decay = std::exp(-omega * ZoomCamera::frameStep);
            zoom.step(goalZoom, omega, decay);
            x.step(goal.x(), omega, decay);
            y.step(goal.y(), omega, decay);
            if (k == steps) {
                poses.append(ZoomCamera::Pose::identity());
            } else {
                const double z = std::max(zoom.value, 1.0);
                poses.append({centreLimited(x.value, z), centreLimited(y.value, z), z});
            }
        }
        return poses;
    }
};

} // namespace

QTransform ZoomCamera::Pose::transform(const QRectF& frame) const
{
    const double h = 0.5 / zoom;
    const double tx = frame.left() - zoom * (frame.left() + (x - h) * frame.width());
    const double ty = frame.top() - zoom * (frame.top() + (1 - y - h) * frame.height());
    return QTransform(zoom, 0, 0, zoom, tx, ty);
}

ZoomCamera::Pose ZoomCamera::Pose::clamped() const
{
    const double h = 0.5 / zoom;
    Pose result = *this;
    for (double* axis : {&result.x, &result.y}) {
        if (*axis < h)
            *axis = h;
        if (!(*axis < 1 - h))
            *axis = 1 - h;
    }
    return result;
}

ZoomCamera::ZoomCamera(const QList<ZoomSegment>& zooms, const PointerTrajectory& pointer,
                       const QList<TypingFocus>& focus,
                       const SourceTimeAtOutput& sourceTime, const std::optional<SourceCrop>& crop)
{
    std::vector<const ZoomSegment*> kept;
    for (const ZoomSegment& zoom : zooms) {
        if (usable(zoom))
            kept.push_back(&zoom);
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const ZoomSegment* a, const ZoomSegment* b) { return a->start < b->start; });
    std::vector<TypingFocus> carets(focus.begin(), focus.end());
    std::stable_sort(carets.begin(), carets.end(),
                     [](const TypingFocus& a, const TypingFocus& b) { return a.seconds < b.seconds; });

    const ShotBuilder builder{pointer, carets, sourceTime, crop};
    std::vector<const ZoomSegment*> group;
    const auto closeGroup = [&] {
        if (!group.empty())
            shots_.append({group.front()->start, builder.frames(group)});
        group.clear();
    };
    for (const ZoomSegment* zoom : kept) {
        // Measured from the segment added last, not the furthest end so far.
        if (!group.empty() && reaches(zoom->start - end(*group.back()), shotMergeGap))
            closeGroup();
        group.push_back(zoom);
    }
    closeGroup();
}

ZoomCamera::Pose ZoomCamera::pose(double seconds) const
{
    if (!std::isfinite(seconds))
        return Pose::identity();
    const auto after = std::upper_bound(shots_.begin(), shots_.end(), seconds,
                                        [](double t, const Shot& shot) { return t < shot.start; });
    if (after == shots_.begin())
        return Pose::identity();
    const Shot& shot = *(after - 1);
    const qsizetype n = shot.frames.size();
    if (seconds >= shot.start + double(n - 1) / 60)
        return Pose::identity();
    const double u = (seconds - shot.start) / frameStep;
    const auto i = qsizetype(std::min(double(n - 2), std::floor(u)));
    const double f = std::clamp(u - double(i), 0.0, 1.0);
    const Pose& a = shot.frames[i];
    const Pose& b = shot.frames[i + 1];
    const double zoom = a.zoom + f * (b.zoom - a.zoom);
    return {centreLimited(a.x + f * (b.x - a.x), zoom), centreLimited(a.y + f * (b.y - a.y), zoom), zoom};
}

} // namespace vido
