#pragma once

#include "base/Image.h"

#include <QList>
#include <QRectF>

namespace vido {

class VideoCanvasLayers;
struct FrameScene;

// A frame laid out without the advanced camera renderer.
namespace PlainCameraLayout {

// The backdrop where the screen does not hide it, the screen, then the
// camera as bubble, split half or full picture, its background matted as
// the placement says. Returns what the keystrokes keep clear of.
QList<QRectF> draw(ImageView canvas, const FrameScene& scene, const VideoCanvasLayers& layers);

} // namespace PlainCameraLayout

} // namespace vido
