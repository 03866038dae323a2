#pragma once

#include "annotations/types/Annotation.h"
#include "camera/types/FrameAreas.h"
#include "render/effects/FrameEffects.h"
#include "render/types/SourceCrop.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>
#include <functional>
#include <optional>

namespace vido {

// Maps annotation points to and from the view that lies over the preview
// (view space: y down, origin top left), exactly where the renderer puts them.
struct AnnotationProjection {
    // What the points are normalised against (y up).
    QRectF reference;
    // The view's own rectangle, origin (0, 0).
    QRectF canvas;
    // Reference space into canvas space (y up).
    QTransform transform;

    QPointF location(const AnnotationPoint& point) const;
    // The normalised point at a view position, on the reference's edge when
    // the position lies outside it.
    AnnotationPoint annotationPoint(const QPointF& view) const;
};

// What the preview shows at the playhead, read from the session and player.
struct PreviewPlacement {
    // Framing padding as stored (fraction of the shorter side).
    double padding = 0;
    // The screen rectangle of the framing's device inside an area; none
    // counts as the area itself.
    std::function<QRectF(const QRectF&)> deviceScreen;
    // The camera's layout at the playhead, when a camera is available and
    // shown, and the half it takes in a split.
    std::optional<CameraLayout> camera;
    FrameAreas::SplitSides splitSides;
    QSizeF videoSize;
    std::optional<SourceCrop> sourceCrop;
    // The frame effects of the preview's current instruction, its output
    // timing and frame duration; without them the picture is not zoomed.
    const FrameEffects* effects = nullptr;
    std::optional<CursorTiming> outputTiming;
    double frameDuration = 1.0 / 30;
    // Source seconds.
    double playhead = 0;
};

// None when an annotation of that anchor cannot be placed now (empty view or
// video, the camera filling the frame).
std::optional<AnnotationProjection> annotationProjection(Annotation::Anchor anchor, const QSizeF& view,
                                                         const PreviewPlacement& preview);

// The rectangle a picture of `size` fills when fitted into `area`, centred.
QRectF aspectFitRect(const QSizeF& size, const QRectF& area);

} // namespace vido
