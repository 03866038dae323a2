#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

namespace vido {

// Where a window first opens on its screen, as the geometry of its content
// (the frame lies around it): its wanted size shrunk to what the work area
// leaves beside the frame, never below its least size, and centred there.
// A window whose least size is larger than the work area starts at the work
// area's top left, so its title bar and first controls stay on the screen.
QRect firstWindowGeometry(QSize wanted, QSize least, const QMargins& frame, const QRect& workArea);

} // namespace vido
