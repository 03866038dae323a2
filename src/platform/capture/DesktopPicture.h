#pragma once

#include <QImage>
#include <QRect>

namespace vido {

// The part `area` (root pixels) of the desktop picture the desktop set on
// the root window (_XROOTPMAP_ID, else ESETROOT_PMAP_ID); null when none is
// set or it cannot be read.
QImage desktopPicture(QRect area);

} // namespace vido
