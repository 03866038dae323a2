#pragma once

#include "input/types/InputRecording.h"
#include "model/types/ZoomSegment.h"
#include "render/types/SourceCrop.h"

#include <QList>
#include <QRectF>
#include <QTransform>
#include <functional>
#include <optional>

namespace vido {

class PointerTrajectory;

// The camera path of a project's zooms: a critically damped spring simulated
// at 60 steps per second when the camera is built, so that a frame only
// looks its pose up. Inside a full-screen zoom the camera follows the pointer
// (or, for typing zooms, the caret) beyond a dead zone.
class ZoomCamera {
public:
    // Centre normalised 0 … 1 with y growing downwards, and the magnification.
    struct Pose {
        double x = 0.5;
        double y = 0.5;
        double zoom = 1;

        static Pose identity() { return {}; }

        // Fills `frame` (image space, y upwards) with the window of
        // frame / zoom centred on the pose.
        QTransform transform(const QRectF& frame) const;
        // The centre kept inside the image.
        Pose clamped() const;

        bool operator==(const Pose&) const = default;
    };

    // Maps camera (output) time to source time, where the pointer lives.
    using SourceTimeAtOutput = std::function<double(double)>;

    // Zoom segments whose gap is smaller share one shot.
    static constexpr double shotMergeGap = 1.5;
    static constexpr double frameStep = 1.0 / 60;

    ZoomCamera() = default;
    // `focus`: the caret samples of typing zooms, in the camera's time base.
    // Without `sourceTime` the camera's time is source time.
    ZoomCamera(const QList<ZoomSegment>& zooms, const PointerTrajectory& pointer, const QList<TypingFocus>& focus,
               const SourceTimeAtOutput& sourceTime, const std::optional<SourceCrop>& crop);

    Pose pose(double seconds) const;

    bool isEmpty() const { return shots_.isEmpty(); }

private:
    struct Shot {
        double start = 0;
        // The pose at start + k/60; first and last are the identity.
        QList<Pose> frames;
    };

    QList<Shot> shots_;
};

} // namespace vido
