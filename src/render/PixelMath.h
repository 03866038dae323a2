#pragma once

#include <cstdint>

namespace vido {

// Both 8-bit lanes of x (bits 0–7 and 16–23) times factor / 255, rounded:
// two channels per 32-bit multiply, exact for factors up to 255.
inline uint32_t scaleLanes(uint32_t x, uint32_t factor)
{
    const uint32_t t = (x & 0x00ff00ffu) * factor + 0x00800080u;
    return ((t + ((t >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

// All four channels of a packed pixel times factor / 255.
inline uint32_t scalePixel(uint32_t p, uint32_t factor)
{
    return scaleLanes(p, factor) | scaleLanes(p >> 8, factor) << 8;
}

} // namespace vido
