#pragma once

#include "camera/types/SmartCameraPath.h"

#include <QList>
#include <memory>
#include <optional>

namespace vido {

class CameraTimeline;

// What the preview player finds out about the open movie's camera, for the
// editor that shows it: whether the movie has camera footage, the person
// mask's progress, and the camera timeline of the preview composition with
// where its avoiding camera moves. Main thread only.
class CameraOutputs {
public:
    virtual ~CameraOutputs() = default;

    // The open movie has camera footage for the project's camera.
    virtual bool hasCameraFootage() const = 0;
    virtual void showCameraFootage(bool available) = 0;
    // 0 … 1 while the person mask is prepared, none otherwise.
    virtual std::optional<double> shownMaskProgress() const = 0;
    virtual void showMaskProgress(std::optional<double> progress) = 0;
    // The markers in source seconds; none without a timeline.
    virtual void showPreviewTimeline(std::shared_ptr<const CameraTimeline> timeline,
                                     QList<SmartCameraPath::Marker> avoidanceMarkers) = 0;
};

} // namespace vido
