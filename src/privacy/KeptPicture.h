#pragma once

#include "platform/ocr/LumaView.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vido {

// A picture's brightness copied out of the decoder's buffer, which the next
// decoded frame reuses.
struct KeptPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> luma;

    KeptPicture() = default;
    explicit KeptPicture(const ocr::LumaView& picture)
        : width(picture.width)
        , height(picture.height)
        , luma(size_t(std::max(width, 0)) * size_t(std::max(height, 0)))
    {
        for (int y = 0; y < height; ++y)
            std::copy_n(picture.row(y), width, luma.data() + size_t(y) * size_t(width));
    }
    ocr::LumaView view() const { return {luma.data(), width, height, width}; }
};

} // namespace vido
