#pragma once

#include "base/Image.h"

#include <cstddef>
#include <cstdint>

namespace vido {

// Planar Y'CbCr 4:2:0 with BT.709 coefficients; the chroma planes are
// ceil(width / 2) × ceil(height / 2), one sample per 2 × 2 block of pixels.
struct Yuv420View {
    uint8_t* y = nullptr;
    std::ptrdiff_t yStride = 0;
    uint8_t* cb = nullptr;
    std::ptrdiff_t cbStride = 0;
    uint8_t* cr = nullptr;
    std::ptrdiff_t crStride = 0;
    int width = 0;
    int height = 0;
};

enum class YuvRange {
    Video, // luma 16…235, chroma 16…240
    Full,  // 0…255
};

// Decoded frames to the renderer's pixels: opaque, each chroma sample used
// for its whole 2 × 2 block. The destination has the frame's size.
void yuv420ToRgba(const Yuv420View& source, ImageView destination, YuvRange range);

// Rendered frames to the encoder: colour is taken as composed over black
// (premultiplied channels as they stand), chroma is the mean of each block.
void rgbaToYuv420(ConstImageView source, const Yuv420View& destination, YuvRange range);

} // namespace vido
