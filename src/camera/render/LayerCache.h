#pragma once

#include "base/Image.h"

#include <QByteArray>
#include <QPoint>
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
// asking at once may both make it; either result is the same. A key naming a
// picture file (`pictureKey`) passes the file as `pinned`.
std::shared_ptr<const Layer> layer(const std::string& key, const std::function<Layer()>& make,
                                   const QByteArray& pinned = {});

// The picture file decoded upright (EXIF orientation applied), or null when
// it cannot be read. Keyed by the bytes' storage, which the entry holds, so
// a document's picture is decoded once however many frames draw it.
std::shared_ptr<const Layer> picture(const QByteArray& file);

// A key part that names a picture file's storage (see `picture`).
std::string pictureKey(const QByteArray& file);

// A key part of numbers, each written exactly.
std::string numbers(std::initializer_list<double> values);

// Composites the layer over the canvas where it lies.
void draw(ImageView canvas, const Layer& layer);

} // namespace LayerCache

} // namespace vido
