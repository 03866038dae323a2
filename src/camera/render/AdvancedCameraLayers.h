#pragma once

#include "base/Image.h"
#include "camera/render/AdvancedCameraRenderer.h"
#include "camera/render/LayerCache.h"
#include "camera/types/CameraPlacement.h"
#include "composition/CameraSources.h"

#include <QRectF>
#include <QSize>

namespace vido {

// The layers of a frame drawn by the advanced camera renderer. Each layer is
// a Layer placed on a canvas of `canvas` size; rectangles are y-up canvas
// coordinates, as the geometry gives them.
namespace AdvancedCameraRenderer {

using Subject = CameraSubject;

// A cut-out side with no person to show is a bubble of this colour.
inline constexpr Rgba8 placeholderColour{31, 33, 41, 255};

// The person scaled into `rect`: centred on the box horizontally, the top of
// the box 8 % of the height below the top, cut by the matte and to `rect`.
Layer placeSubject(const Subject& subject, const QRectF& rect, QSize canvas);

// The placed person with the style's outline and the placement's shadow.
Layer cutoutLayer(const Subject& subject, const CameraPlacement& placement, const QRectF& rect, QSize canvas);

// cutoutLayer drawn onto `canvas`, a kept one straight from where it is kept.
void drawCutout(ImageView canvas, const Subject& subject, const CameraPlacement& placement, const QRectF& rect);

// Whether a cut-out in `rect` is the placed person alone (no outline wider
// than 0.2 px, no shadow), one blend over what lies beneath.
bool plainCutout(const CameraPlacement& placement, const QRectF& rect);

// The camera picture fitted to the geometry's camera rectangle and shape,
// with its ring and a shadow of strength `shadow`; `mirrored` flips it left
// to right.
Layer cameraLayer(ConstImageView image, const Geometry& geometry, double shadow, QSize canvas,
                  bool mirrored = false);

// cameraLayer's pixels drawn straight onto `canvas`, for a camera that is not
// kept as a layer (a morph's or a dissolve's sides); and the canvas pixels
// (rows downwards) it replaces outright, so what lies beneath them need not
// be drawn.
void drawCamera(ImageView canvas, ConstImageView image, const Geometry& geometry, double shadow,
                bool mirrored = false);
QRect cameraCover(ConstImageView image, const Geometry& geometry, QSize canvas);

// The cross-fade of two layers over the union of their areas.
Layer dissolve(const Layer& from, const Layer& to, double fraction);

} // namespace AdvancedCameraRenderer

} // namespace vido
