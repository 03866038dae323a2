#pragma once

#include "base/Image.h"

#include <QByteArray>
#include <QPoint>
#include <QSize>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

namespace vido {

// A layer drawn once and composited on every frame: its pixels and where its
// top-left pixel lies on the canvas.
struct Layer {
    Image image;
    QPoint origin;
};

// Process-wide memory of what stays the same from frame to frame of a plan
// (backdrops, shadows, device bodies, decoded pictures), so frames only
// composite it. Thread-safe; the least recently used entries go first.
namespace LayerCache {

// The layer under `key`, made by `make` when it is not held. Two threads
// asking at once may both make it; either result is the same.
std::shared_ptr<const Layer> layer(const std::string& key, const std::function<Layer()>& make);

// The picture file decoded upright (EXIF orientation applied), or null when
// it cannot be read. A picture larger than needed to cover `covering` is read
// scaled down to that, so an accepted picture of up to 8192 × 8192 pixels
// decodes within the image reader's memory limit. Keyed by the bytes' digest
// and the size, so a picture is decoded once however many frames draw it,
// and again only when its bytes change, not when a rebuilt plan brings the
// same bytes anew.
std::shared_ptr<const Layer> picture(const QByteArray& file, QSize covering);

// A key part that names a picture file by its SHA-256 digest; worked out
// once for each storage of the bytes.
std::string pictureKey(const QByteArray& file);

// A key part of numbers, each written exactly.
std::string numbers(std::initializer_list<double> values);

// Composites the layer over the canvas where it lies.
void draw(ImageView canvas, const Layer& layer);

} // namespace LayerCache

} // namespace vido
