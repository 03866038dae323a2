#pragma once

#include "base/Image.h"

#include <QSizeF>

namespace vido {

// A small image drawn at `scale` bitmap pixels per point; its extent in
// points is the bitmap's size divided by the scale.
struct Sprite {
    Image image;
    double scale = 1;

    QSizeF extent() const { return {image.width() / scale, image.height() / scale}; }
};

// The built-in pointers and the click ring, drawn once per process on first
// use and shared read-only by every render thread afterwards.
namespace PointerSprites {

const Sprite& classic();
const Sprite& touch();
const Sprite& pixel();
const Sprite& clickRing();

} // namespace PointerSprites

} // namespace vido
