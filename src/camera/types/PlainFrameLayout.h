#pragma once

#include "camera/types/CameraPlacementCases.h"

#include <QPointF>
#include <QRectF>
#include <optional>

namespace vido {

// The geometry of a frame laid out without the advanced camera renderer.
// Rectangles are y-up canvas coordinates, origin at the bottom left.
namespace PlainFrameLayout {

// The canvas inset on every side by padding × its shorter side; padding is
// taken as 0 when negative or not a number and at most 0.24.
QRectF contentRect(const QRectF& canvas, double padding);

struct Halves {
    QRectF screen;
    QRectF camera;
};
// Split layout: on a canvas taller than wide the screen is the upper half
// and the camera the lower; otherwise screen left, camera right.
Halves split(const QRectF& content, const QRectF& canvas);

// Where the screen goes on `canvas` beside a camera shown in `camera` (none:
// no camera shows): the content rectangle, the screen's half of a split;
// none when the camera fills the frame.
std::optional<QRectF> screenArea(const QRectF& canvas, double padding, std::optional<CameraLayout> camera);
// Where a layout that shares the frame with the screen puts the camera (the
// split's other half); none for the layouts that place it themselves.
std::optional<QRectF> cameraArea(const QRectF& canvas, double padding, CameraLayout camera);
// Whether a layout gives the camera its own side of the frame beside the
// screen, the side the placement's split flags choose.
bool dividesFrame(CameraLayout camera);

// A rectangle of the rendered screen image (crop-relative) moved onto the canvas.
QRectF loupeOnCanvas(const QRectF& loupe, const QRectF& fitted, const QRectF& crop, double scale);
// A point of the rendered screen's extent `rendered` moved onto the canvas.
QPointF pointerOnCanvas(const QPointF& pointer, const QRectF& rendered, const QRectF& fitted);

// The largest rectangle of `size`'s aspect inside `box`, centred.
QRectF aspectFit(const QSizeF& size, const QRectF& box);

} // namespace PlainFrameLayout

} // namespace vido
