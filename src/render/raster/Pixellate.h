#pragma once

#include "base/Image.h"

#include <QPointF>

namespace vido {

// Square blocks of `blockSize` pixels, one of them centred on `centre` (view
// coordinates), each filled with the mean of the source pixels it covers
// inside the view. Source and destination have the same size and may be the
// same pixels.
void pixellate(ConstImageView source, ImageView destination, double blockSize, QPointF centre);

} // namespace vido
