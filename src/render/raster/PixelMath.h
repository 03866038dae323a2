#pragma once

#include <cstdint>
#include <cstring>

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

// Four channels of one pixel side by side in one SSE register. GCC's vector
// types keep a per-pixel sum over a few taps in registers, which its loop
// vectoriser does not manage on its own.
using PixelLanes = float __attribute__((vector_size(16)));
using IntLanes = int32_t __attribute__((vector_size(16)));
using ByteLanes = uint8_t __attribute__((vector_size(16)));

inline PixelLanes loadLanes(const float* p)
{
    PixelLanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Stores four lanes holding 0…255.x as one pixel: truncated to integers, the
// low byte of each gathered by one byte shuffle.
inline void storePixel(PixelLanes v, uint8_t* out)
{
    const ByteLanes bytes = (ByteLanes)__builtin_convertvector(v, IntLanes);
#if defined(__clang__) // the fuzzing build
    const auto packed = __builtin_shufflevector(bytes, bytes, 0, 4, 8, 12);
#else
    const ByteLanes packed = __builtin_shuffle(bytes, ByteLanes{0, 4, 8, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
#endif
    std::memcpy(out, &packed, 4);
}

} // namespace vido
