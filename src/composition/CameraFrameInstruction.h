#pragma once

#include "base/MediaTimeRange.h"
#include "composition/CanvasLayers.h"
#include "composition/PreviewFrameMetrics.h"
#include "composition/WriterRenderPool.h"
#include "camera/types/CameraPlacement.h"
#include "camera/types/VideoFraming.h"
#include "render/timing/CursorTiming.h"

#include <QList>
#include <memory>
#include <optional>

namespace vido {

class FrameEffects;
class CaptionBurner;
class CameraMaskCache;
class CameraMattes;
class CameraTimeline;

// Everything the compositor needs for one stretch of composition time.
// Immutable once built, except the pool the writer lends `outputPool`.
// Decoded pictures come upright, so no track transforms are carried.
struct CameraFrameInstruction {
    MediaTimeRange timeRange;
    int screenID = 0;
    std::optional<int> cameraID;
    std::shared_ptr<const FrameEffects> effects;
    std::optional<CameraPlacement> camera;
    VideoFraming framing;
    QList<EditorVideo::Segment> segments; // empty: composition time is source time
    double frameDuration = 1.0 / 30;
    std::optional<CursorTiming> outputTiming; // export: composition time − start is output time
    std::shared_ptr<PreviewFrameMetrics> metrics;
    bool exportOnly = false;
    std::shared_ptr<const CaptionBurner> captions;
    std::shared_ptr<const CameraMaskCache> maskCache;
    std::shared_ptr<const CameraTimeline> cameraTimeline;
    // The canvas around the screen, as the camera subsystem draws it.
    std::shared_ptr<const CanvasLayers> layers = std::make_shared<const CanvasLayers>();
    std::shared_ptr<WriterRenderPool> outputPool = std::make_shared<WriterRenderPool>();

    // The screen track, then the camera track when there is one.
    QList<int> requiredSourceTrackIDs() const;
};

// How frames of a composition are drawn: RGBA for the preview, 4:2:0 video
// range into the writer's pictures for an export.
enum class CompositorKind { rgbaPreview, yuvExport };

struct VideoComposition {
    QSize renderSize;
    MediaTime frameDuration = MediaTime(1, 30);
    QList<std::shared_ptr<const CameraFrameInstruction>> instructions;
    CompositorKind compositor = CompositorKind::rgbaPreview;
    // Where a preview's reader gets its live person matte; none: no matte.
    std::shared_ptr<const CameraMattes> mattes;

    // The instruction covering composition time `t` (the last one when none does).
    std::shared_ptr<const CameraFrameInstruction> instructionAt(MediaTime t) const;
};

} // namespace vido
