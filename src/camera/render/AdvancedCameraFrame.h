#pragma once

#include "base/Image.h"

#include <QList>
#include <QRectF>
#include <QSizeF>

namespace vido {

class CameraSources;
class CameraTimeline;
class CanvasLayers;
struct CameraFrameInstruction;
struct FrameTime;

namespace AdvancedCameraRenderer {

// One frame of a camera that needs the advanced renderer, drawn over the
// backdrop already on `canvas`: the screen (null: none) placed by `layers`,
// and the camera in its layout at `timelineTime`, or blended between two
// layouts by morph or dissolve. Asks `sources` for the camera picture only
// when some side is not a cut-out, and for the person only when one is.
// Returns the rectangles the keystroke overlay keeps clear of.
QList<QRectF> render(ImageView canvas, const Image* screen, const CameraFrameInstruction& instruction,
                     const CameraTimeline& timeline, CameraSources& sources, const CanvasLayers& layers,
                     const FrameTime& time, double timelineTime);

// Where the camera shows on an output of `canvas` at `timelineTime` of
// `timeline`, or without one in the placement's layout at `sourceTime`, as
// render places it before it knows the pointer and the loupe: the layout's
// rectangle, morphed through a morph, both layouts' union through another
// change.
QRectF cameraRect(const CameraFrameInstruction& instruction, const CameraTimeline* timeline, QSizeF canvas,
                  double sourceTime, double timelineTime);

} // namespace AdvancedCameraRenderer

} // namespace vido
