#pragma once

#include "camera/types/CameraPlacementCases.h"

#include <QPointF>
#include <QRectF>
#include <optional>

namespace vido {

struct CameraPlacement;

// Where a frame puts the screen and the camera. Both compositing paths lay
// out a split with it, and the stage's overlays read the screen's place from
// it, so they land where the frame shows the screen.
// Rectangles are y-up canvas coordinates, origin at the bottom left.
namespace FrameAreas {

// The canvas inset on every side by padding × its shorter side; padding is
// taken as 0 when negative or not a number and at most 0.24.
QRectF contentRect(const QRectF& canvas, double padding);

struct Halves {
    QRectF screen;
    QRectF camera;
};
// The camera's half of a split: on a wide canvas the left one when
// `cameraOnLeft` (else the right), on a tall canvas the upper one when
// `cameraOnTop` (else the lower).
struct SplitSides {
    bool cameraOnLeft = false;
    bool cameraOnTop = false;

    bool operator==(const SplitSides&) const = default;
};
// The placement's split flags, an absent one counting as false.
SplitSides splitSides(const CameraPlacement& camera);
// Split layout: `content` halved across a wide (or square) canvas, along a
// tall one; the camera takes the half `sides` names, the screen the other.
Halves split(const QRectF& content, const QRectF& canvas, SplitSides sides);

// Where the screen goes on `canvas` beside a camera shown in `camera` (none:
// no camera shows): the content rectangle, the screen's half of a split;
// none when the camera fills the frame.
std::optional<QRectF> screenArea(const QRectF& canvas, double padding, std::optional<CameraLayout> camera,
                                 SplitSides sides);
// Where a layout that shares the frame with the screen puts the camera (the
// split's other half); none for the layouts that place it themselves.
std::optional<QRectF> cameraArea(const QRectF& canvas, double padding, CameraLayout camera, SplitSides sides);
// Whether a layout gives the camera its own side of the frame beside the
// screen, the side the placement's split flags choose.
bool dividesFrame(CameraLayout camera);

// A rectangle of the rendered screen image (crop-relative) moved onto the canvas.
QRectF loupeOnCanvas(const QRectF& loupe, const QRectF& fitted, const QRectF& crop, double scale);
// A point of the rendered screen's extent `rendered` moved onto the canvas.
QPointF pointerOnCanvas(const QPointF& pointer, const QRectF& rendered, const QRectF& fitted);

// The largest rectangle of `size`'s aspect inside `box`, centred.
QRectF aspectFit(const QSizeF& size, const QRectF& box);

} // namespace FrameAreas

} // namespace vido
