#pragma once

#include "base/Image.h"

namespace vido::test {

// Peak signal-to-noise ratio in dB over the colour channels of two opaque
// pictures of one size: 0 for different sizes, 99 for equal pictures.
double psnr(ConstImageView a, ConstImageView b);

} // namespace vido::test
