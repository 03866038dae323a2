#pragma once

#include "base/Image.h"

namespace vido::PersonMask {

// The camera picture reduced for a bubble of `side` pixels: the shorter
// side becomes max(1.25 × side, 256), never enlarged.
Image downscaleForBubble(const Image& image, double side);

// A person matte (white = person, in alpha) brought to the camera picture's
// size: edge-aware upsampling guided by the picture, eroded by `trim` and
// feathered by `feather` (both in units of the shorter side ÷ 720, 0…5; not
// a number counts as 5).
Image refine(const Image& mask, const Image& camera, double trim, double feather);

// The camera picture mirrored when asked (decoded pictures are upright already).
Image orientCameraImage(const Image& image, bool mirrored);

// The camera picture over `background` (its size) through the mask `refine`
// makes of `mask`, without storing the refined mask.
Image blendRefined(const Image& mask, const Image& camera, Image background, double trim, double feather);

// The camera picture where the mask is opaque, the background elsewhere.
Image blendThroughMask(const Image& camera, Image background, const Image& mask);

} // namespace vido::PersonMask
