#include "camera/ui/CameraLaneLayout.h"

#include "camera/render/CameraTimeline.h"
#include "camera/session/CameraEdits.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace vido::CameraLaneLayout {

namespace {

// A change of the timeline matches a scene's output time within this.
constexpr double sameChange = 0.00001;

} // namespace

QString timelineTitle(CameraLayout layout)
{
    if (layout == CameraLayout::full)
        return QCoreApplication::translate("EditorTimeline", "Vollbild");
    return title(layout);
}

Lane layout(const QList<CameraScene>& scenes, std::optional<CameraLayout> base, double width, double duration,
            const CameraTimeline* timeline, const std::function<double(double)>& rate,
            const QList<SmartCameraPath::Marker>& markers)
{
    Lane lane;
    duration = std::max(duration, 0.001);
    const double points = width / duration;
    if (base) {
        const double length = scenes.isEmpty() ? duration : std::min(scenes.first().time, duration);
        if (length > 0)
            lane.blocks.append({std::nullopt, 0, 0, points * length, timelineTitle(*base)});
    }
    for (qsizetype i = 0; i < scenes.size(); ++i) {
        const CameraScene& scene = scenes[i];
        const double start = scene.time;
        const double end = i + 1 < scenes.size() ? std::min(scenes[i + 1].time, duration) : duration;
        if (end <= start)
            continue;
        lane.blocks.append({scene.id, start, points * std::max(start, 0.0), points * (end - start), timelineTitle(scene.layout)});
    }

    const double secondsPerPoint = duration / std::max(width, 1.0);
    for (const CameraScene& scene : scenes) {
        if (!blends(scene))
            continue;
        const double length = scene.transitionDuration.value_or(defaultTransitionLength);
        const double r = rate ? rate(scene.time) : 1;
        std::optional<double> output;
        double half = length * 0.5;
        if (timeline) {
            output = timeline->timing().outputTime(scene.time, true);
            const double at = output.value_or(-1);
            const auto& changes = timeline->changes();
            const auto match = std::find_if(changes.begin(), changes.end(),
                                            [&](const CameraTimeline::Change& c) { return std::abs(c.time - at) < sameChange; });
            if (match != changes.end())
                half = match->half;
        }
        for (const int side : {-1, 1}) {
            const double edge = timeline && output ? timeline->timing().sourceTime(*output + half * side)
                                                   : scene.time + r * half * side;
            double x = edge / secondsPerPoint - handleWidth / 2;
            if (half == 0)
                x += 4 * side;
            x = std::clamp(x, 0.0, std::max(width - handleWidth, 0.0));
            lane.handles.append({scene.id, side, x, edge, output, length, r, secondsPerPoint});
        }
    }

    for (const SmartCameraPath::Marker& marker : markers)
        lane.markers.append({marker, std::max(points * marker.time - 8, 0.0)});
    return lane;
}

bool sameItems(const Lane& a, const Lane& b)
{
    const auto sameBlock = [](const Block& x, const Block& y) {
        return x.scene == y.scene && x.time == y.time && x.title == y.title;
    };
    const auto sameHandle = [](const Handle& x, const Handle& y) { return x.scene == y.scene && x.side == y.side; };
    const auto sameMarker = [](const Marker& x, const Marker& y) { return x.marker == y.marker; };
    return std::equal(a.blocks.begin(), a.blocks.end(), b.blocks.begin(), b.blocks.end(), sameBlock)
        && std::equal(a.handles.begin(), a.handles.end(), b.handles.begin(), b.handles.end(), sameHandle)
        && std::equal(a.markers.begin(), a.markers.end(), b.markers.begin(), b.markers.end(), sameMarker);
}

double resizedLength(const Handle& handle, double dx, const CameraTimeline* timeline)
{
    if (timeline && handle.outputTime) {
        const std::optional<double> moved = timeline->timing().outputTime(handle.edgeTime + dx * handle.secondsPerPoint, true);
        if (moved)
            return std::max(handle.side * (*moved - *handle.outputTime), 0.0) * 2;
    }
    return handle.length + 2 * (handle.secondsPerPoint * dx * handle.side) / std::max(handle.rate, 0.01);
}

} // namespace vido::CameraLaneLayout
