#pragma once

#include "camera/types/SmartCameraPath.h"
#include "camera/types/VideoFraming.h"
#include "render/timing/CursorTiming.h"

#include <QList>
#include <QSize>
#include <QSizeF>
#include <memory>
#include <stop_token>

namespace vido {

struct EditingProject;
class CameraMaskCache;
class CameraTimeline;
class CaptionBurner;
class FrameEffects;

// The camera's layout over the output time of a plan whose camera needs the
// advanced renderer (camera subsystem).
class CameraTimelines {
public:
    virtual ~CameraTimelines() = default;
    // Built once per preview or export plan; `timing` maps the project's
    // times to the composition's. May block; stops early when asked.
    virtual std::shared_ptr<const CameraTimeline> timeline(const EditingProject& project, const FrameEffects& effects,
                                                           const VideoFraming& framing, const CursorTiming& timing,
                                                           QSize renderSize, QSizeF sourceSize, double step,
                                                           const std::shared_ptr<const CameraMaskCache>& masks,
                                                           const std::shared_ptr<const CaptionBurner>& captions,
                                                           std::stop_token stop) const = 0;
    // Where the avoiding camera of a timeline moves, in source seconds.
    virtual QList<SmartCameraPath::Marker> avoidanceMarkers(const CameraTimeline& timeline) const = 0;
};

} // namespace vido
