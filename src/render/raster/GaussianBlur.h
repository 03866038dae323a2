#pragma once

#include "base/Image.h"

#include <array>

namespace vido {

// The widths of three successive box filters whose combination approaches a
// Gaussian of the given sigma (odd widths, 1 meaning no blur).
std::array<int, 3> gaussianBoxWidths(double sigma);

// Gaussian blur with the source's edge pixels extended outwards, so the border
// of a blurred rectangle is not darkened. Source and destination have the same
// size and may be the same pixels.
void gaussianBlur(ConstImageView source, ImageView destination, double sigma);

// The same blur of the alpha channel alone, a quarter of the work, for a
// grey mask (`grey`: every channel equals alpha) or a black shadow (colour
// 0); the result equals gaussianBlur's for such an image.
void gaussianBlurAlpha(ConstImageView source, ImageView destination, double sigma, bool grey);

} // namespace vido
