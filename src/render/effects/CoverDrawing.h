#pragma once

#include "render/effects/FrameEffects.h"

namespace vido {

// The frame pixels (y downwards) the covers visible at `source` change: the
// union of their grown rectangles, the whole frame for a cover whose place
// is unknown.
QRect coveredArea(const QList<MovingCover>& covers, QSize frame, double source);

// The covers drawn into `window`, which shows the frame's pixels from
// `origin` on; it must hold every rectangle of coveredArea.
void drawCovers(const QList<MovingCover>& covers, ImageView window, QPoint origin, QSize frame, double source);

} // namespace vido
