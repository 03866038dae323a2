#pragma once

#include "camera/types/CameraPlacement.h"
#include "camera/types/SmartCameraPath.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace vido {

class CameraTimeline;

// The camera lane's decisions as values: the layout blocks, the grips of
// each blending transition with their resize rule, and the avoidance markers,
// in points of a lane `width` wide showing `duration` source seconds.
namespace CameraLaneLayout {

inline constexpr double handleWidth = 9;
inline constexpr double defaultTransitionLength = 0.45;

// The block titles: "Vollbild" for the full camera.
QString timelineTitle(CameraLayout layout);

struct Block {
    std::optional<Uuid> scene; // none: the base layout's block
    double time = 0;           // where a click seeks
    double x = 0;
    double width = 0;
    QString title;
};

struct Handle {
    Uuid scene;
    int side = 1; // −1 before the change, +1 after it
    double x = 0;
    // What the resize rule needs, as the lane was built.
    double edgeTime = 0;      // t, source seconds
    std::optional<double> outputTime; // T, the change's output time
    double length = defaultTransitionLength;
    double rate = 1;
    double secondsPerPoint = 1;
};

struct Marker {
    SmartCameraPath::Marker marker;
    double x = 0;
};

struct Lane {
    QList<Block> blocks;
    QList<Handle> handles;
    QList<Marker> markers;
};

// `scenes` sorted by time; `base` the layout at 0 when there is a camera
// track and a camera (none: no base block); `rate` the project's playback
// rate at a source time; `timeline` the installed camera timeline, if any.
Lane layout(const QList<CameraScene>& scenes, std::optional<CameraLayout> base, double width, double duration,
            const CameraTimeline* timeline, const std::function<double(double)>& rate,
            const QList<SmartCameraPath::Marker>& markers);

// The same blocks, grips and markers in the same order, placed anywhere: a
// new width or duration only moves them.
bool sameItems(const Lane& a, const Lane& b);

// The transition length after dragging a handle `dx` points (unclamped;
// the session keeps it within 0 … 1.2 s).
double resizedLength(const Handle& handle, double dx, const CameraTimeline* timeline);

} // namespace CameraLaneLayout

} // namespace vido
