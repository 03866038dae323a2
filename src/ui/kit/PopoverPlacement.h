#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace vido {

// Where a popover of `size` opens for an anchor at `anchor` (both in screen
// coordinates) on a screen whose usable part is `screen`: under the anchor,
// above it where the screen ends below, otherwise moved up until it fits; kept
// on the screen sideways.
QPoint popoverOrigin(const QRect& anchor, const QSize& size, const QRect& screen);

} // namespace vido
