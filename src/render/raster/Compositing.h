#pragma once

#include "base/Image.h"

namespace vido {

// Operations on premultiplied pixels. Where two views meet they have the same
// size; the caller cuts them to the area concerned.

void fill(ImageView destination, Rgba8 colour);

// The destination's pixels replaced by the source's.
void copyPixels(ConstImageView source, ImageView destination);

// Source over destination, the source's alpha first multiplied by opacity (0…1).
void compositeOver(ConstImageView source, ImageView destination, double opacity = 1);

// Destination becomes source where the mask is opaque and stays where it is
// transparent (the mask's alpha mixes them).
void blendWithMask(ConstImageView source, ConstImageView mask, ImageView destination);

// Each destination pixel from × (1 − fraction) + to × fraction: a
// cross-fade of two layers of the same size. The destination may be
// `from`'s pixels.
void crossFade(ConstImageView from, ConstImageView to, ImageView destination, double fraction);

// Multiplies alpha by factor (0…1); premultiplied colour follows it.
void scaleAlpha(ImageView image, double factor);

// A colour matrix on un-premultiplied colour: each output component is the dot
// product of its row with (r, g, b, a) plus its bias, all 0…1, then clamped.
struct ColorMatrix {
    float red[4] = {1, 0, 0, 0};
    float green[4] = {0, 1, 0, 0};
    float blue[4] = {0, 0, 1, 0};
    float alpha[4] = {0, 0, 0, 1};
    float bias[4] = {0, 0, 0, 0};

    // Every pixel's colour replaced, its alpha kept.
    static ColorMatrix tint(double red, double green, double blue);
};

void applyColorMatrix(ImageView image, const ColorMatrix& matrix);

} // namespace vido
