#pragma once

#include "base/Image.h"

#include <QImage>

namespace vido {

// QImage's premultiplied RGBA8888 has our byte order, so these are row copies.
Image imageFromQImage(const QImage& image);
QImage toQImage(ConstImageView view);
// Hands the image's pixels, uncopied, to a QImage in Qt's own premultiplied
// ARGB32 (red and blue swapped in place): a raster backing store holds that
// format, so painting the result 1:1 is a plain copy with no conversion.
QImage intoNativeQImage(Image image);

} // namespace vido
