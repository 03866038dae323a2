#pragma once

#include "base/Image.h"

#include <QImage>

namespace vido {

// QImage's premultiplied RGBA8888 has our byte order, so these are row copies.
Image imageFromQImage(const QImage& image);
QImage toQImage(ConstImageView view);

} // namespace vido
