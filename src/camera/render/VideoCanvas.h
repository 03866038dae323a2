#pragma once

#include "base/Image.h"
#include "camera/render/LayerCache.h"
#include "camera/types/VideoFraming.h"
#include "camera/types/VirtualCameraBackdrop.h"

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <array>
#include <functional>
#include <optional>

namespace vido {

// The layers of the output canvas around the recording: backdrop, the screen
// fitted with rounded corners and a shadow, a device body, and the drawing
// steps the camera layers share. Rectangles are canvas coordinates with y
// growing upwards (origin at the bottom left); every operation draws over
// what the canvas already shows and keeps no state of its own.
namespace VideoCanvas {

// The screen area inside a device body drawn in `rect`: inset on every side
// by the device's bezel fraction of the shorter side; `rect` itself without
// a device.
QRectF screenRect(std::optional<VideoFraming::Device> device, const QRectF& rect);

// The backdrop covering a whole canvas of `size`; `custom` is the decoded
// picture of the image backdrop (black without one).
Image backdrop(VideoFraming::Backdrop backdrop, const Image* custom, QSize size);

// What replaces the room behind the person, covering a camera picture of
// `size`; `custom` is the decoded picture of the image style (violet
// without one).
Image virtualBackdrop(const VirtualCameraBackdrop& backdrop, const Image* custom, QSize size);

// A y-up canvas rectangle as pixel rows (y downwards).
QRectF toPixels(const QRectF& rect, int canvasHeight);

// The rest of an area of `size` around `inside` (pixels within it): the
// rows above and below it, and beside it to the left and right.
std::array<QRect, 4> around(const QRect& inside, QSize size);

// `image` scaled to cover `rect`, centred and cut to it; `mirrored` flips it
// left to right in the same pass (as with the other drawing steps). An
// `opaque` image (a camera picture) is sampled straight onto the canvas.
void aspectFill(ImageView canvas, ConstImageView image, const QRectF& rect, bool mirrored = false,
                bool opaque = false);

// The soft shadow of the rounded `rect`, moved down by half its blur, at
// alpha min(amount, 0.9); nothing at amount ≤ 0. Drawn once per rectangle
// and kept.
void dropShadow(ImageView canvas, const QRectF& rect, double radius, double amount);

// For layers that stay the same from frame to frame: how far the shadow of
// `rect` reaches beyond it; a layer over the canvas pixels within `reach` of
// `rect` (canvas of `canvas` size), drawn by `draw`, which gets the layer and
// the shift that moves canvas rectangles into it; and the shadow composited
// over such a layer, except the pixels of `covered` (rows downwards), which
// the caller draws over opaquely next.
double shadowReach(const QRectF& rect);
Layer layerAround(QSize canvas, const QRectF& rect, double reach,
                  const std::function<void(ImageView layer, QPointF shift)>& draw);
void shadowInto(ImageView layer, const QRectF& rect, double radius, double amount, const QRect& covered = {});

// What layerAround draws, drawn straight onto the canvas: for shapes that
// change every frame, whose layer would serve one frame only.
void drawAround(ImageView canvas, const QRectF& rect, double reach,
                const std::function<void(ImageView view, QPointF shift)>& draw);

// The pixels (rows downwards) of a canvas `height` high that the rounded
// `rect` covers wholly.
QRect coveredPixels(const QRectF& rect, double radius, int height);

// A black shadow blurred at 1/`reduction` of a layer's size, enlarged and
// composited over that layer, except the pixels of `covered`.
void enlargeShadow(const Image& small, ImageView layer, int reduction, const QRect& covered = {});

// How drawRounded cuts a shape: through a whole mask kept for the frames
// after (a shape drawn again as it is), or along its outline only with masks
// made on the way, for a shape that changes every frame (a morph) or whose
// drawing is kept as a whole layer, so its masks do not crowd the cache.
enum class Outline { kept, changing };

// `image` stretched into `rect` and cut to its rounded shape.
void drawRounded(ImageView canvas, ConstImageView image, const QRectF& rect, double radius, bool mirrored = false,
                 Outline outline = Outline::kept);

// A plain colour cut to the rounded `rect`, except the pixels of `covered`
// inside it, which the caller draws over opaquely next.
void fillRounded(ImageView canvas, const QRectF& rect, double radius, Rgba8 colour, const QRect& covered = {});

// `image` fitted into `rect` with corners of cornerFraction (0…0.12) of its
// shorter side and a drop shadow of strength `shadow`.
void framedImage(ImageView canvas, ConstImageView image, const QRectF& rect, double cornerFraction, double shadow,
                 bool mirrored = false);
// Where framedImage of an opaque unmirrored image of `size` only copies it:
// the canvas pixels (rows downwards) it fills, all inside the canvas. Nothing
// when it rounds, scales or crosses the canvas edge.
std::optional<QRect> framedCopy(QSize canvas, QSize image, const QRectF& rect, double cornerFraction);
// The shadow framedImage draws under such an image.
void framedShadow(ImageView canvas, QSize image, const QRectF& rect, double cornerFraction, double shadow);

// `image` fitted into `rect` inside a drawn phone or tablet body.
void deviceFrame(ImageView canvas, ConstImageView image, VideoFraming::Device device, const QRectF& rect,
                 double shadow);

} // namespace VideoCanvas

} // namespace vido
