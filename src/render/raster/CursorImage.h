#pragma once

#include "base/Image.h"

#include <QByteArray>
#include <optional>

namespace vido {

// Cursor images are small; a file that declares more is refused before any
// pixel is allocated.
inline constexpr int largestCursorSide = 1024;

// A recorded cursor's PNG file as a picture; nothing when the bytes are no
// image or one larger than `largestCursorSide` on a side.
std::optional<Image> decodeCursorImage(const QByteArray& png);

} // namespace vido
