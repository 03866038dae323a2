#pragma once

#include <QRect>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstddef>
#include <cstdint>

namespace vido::ocr {

// One byte of brightness a pixel, rows top to bottom; never owns its pixels.
struct LumaView {
    const uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;

    // Brightness steps of video coding noise: a stray pixel one level off.
    static constexpr int codingNoise = 8;

    const uint8_t* row(int y) const { return data + y * stride; }
    bool isEmpty() const { return !data || width <= 0 || height <= 0; }
    // Whether row `y` is of one brightness all across, but for coding
    // noise: no text touches it.
    bool isBlankRow(int y) const
    {
        const uint8_t* pixels = row(y);
        return std::all_of(pixels, pixels + width, [&](uint8_t v) { return std::abs(v - pixels[0]) <= codingNoise; });
    }
    // The brightness most of its pixels have: the ground text stands on.
    int mostCommon() const
    {
        std::array<int, 256> counts{};
        for (int y = 0; y < height; ++y) {
            const uint8_t* pixels = row(y);
            for (int x = 0; x < width; ++x)
                ++counts[pixels[x]];
        }
        return int(std::max_element(counts.begin(), counts.end()) - counts.begin());
    }
    // The part inside `rect`, clipped to the view.
    LumaView sub(QRect rect) const
    {
        rect = rect.intersected(QRect(0, 0, width, height));
        if (rect.isEmpty())
            return {};
        return {row(rect.y()) + rect.x(), rect.width(), rect.height(), stride};
    }
};

} // namespace vido::ocr
