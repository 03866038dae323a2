#pragma once

#include "camera/types/CameraPlacement.h"
#include "camera/types/FrameAreas.h"
#include "camera/types/VideoFraming.h"
#include "editor/session/ZoomFacet.h"
#include "model/types/ZoomSegment.h"
#include "render/types/SourceCrop.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <optional>

namespace vido {

class CanvasLayers;
struct CameraFrameInstruction;

// What the stage shows at the playhead, as far as the zoom focus frame needs it.
struct ZoomFocusScene {
    QSizeF stage;
    // Of the project as previewed (the active export aspect's).
    std::optional<SourceCrop> crop;
    VideoFraming framing;
    // The device screen inside an area; none counts as the area itself.
    std::shared_ptr<const CanvasLayers> layers;
    // The camera's layout at the playhead, none without a shown camera, and
    // the half it takes in a split.
    std::optional<CameraLayout> cameraLayout;
    FrameAreas::SplitSides splitSides;
    QSizeF croppedVideoSize;
    // Source seconds.
    double playhead = 0;
    // The preview's first instruction; none before one is loaded.
    std::shared_ptr<const CameraFrameInstruction> instruction;
};

// Where the focus frame of a zoom lies, in view coordinates (y down).
struct ZoomFocusLayout {
    QRectF frame;
    // Top left of the tag, above the frame and never above the stage.
    QPointF tag;
};

namespace ZoomFocus {

// None when the stage or the target is empty or the camera fills the frame.
std::optional<ZoomFocusLayout> layout(const ZoomSegment& zoom, const ZoomFocusScene& scene);

// "Zoom 2 · 1,65×": the zoom's number in time order and its magnification.
QString tag(qint64 number, const ZoomSegment& zoom);

// The scene of the session's stage of size `stage` at its playhead.
ZoomFocusScene scene(const ZoomFacet& session, const QSizeF& stage);

// 1 + the zoom's place in the session's zooms by time; none when it is gone.
std::optional<qint64> number(const ZoomFacet& session, const Uuid& zoom);

} // namespace ZoomFocus

} // namespace vido
