#pragma once

#include "platform/ocr/LumaView.h"

#include <QByteArray>

namespace vido {

// Cheap tests of whether two pictures of a movie differ.
namespace FrameSignature {

// The brightness at the centres of an 18 × 24 grid (432 bytes, rows first);
// empty for an empty picture.
QByteArray sample(const ocr::LumaView& picture);
// More than 4 positions differ by 32 or more, or the mean difference is 9
// or more; samples of different or no length always differ.
bool differs(const QByteArray& a, const QByteArray& b);
// SHA-256 of the visible pixels: equal digests, equal pictures.
QByteArray digest(const ocr::LumaView& picture);

} // namespace FrameSignature

} // namespace vido
