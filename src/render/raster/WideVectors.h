#pragma once

// The build targets x86-64-v2. Kernels with a second, 256-bit loop mark its
// functions VIDO_AVX2 and take it only where `wideVectors()` holds; that loop
// keeps the arithmetic of the narrower one, so both give the same pixels.
#define VIDO_AVX2 __attribute__((target("avx2")))

namespace vido {

inline bool wideVectors()
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}

} // namespace vido
