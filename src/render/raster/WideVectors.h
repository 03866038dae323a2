#pragma once

#include <cstdlib>
#include <cstring>

// The build targets x86-64-v2. Kernels with a second, 256-bit loop mark its
// functions VIDO_AVX2 and take it only where `wideVectors()` holds; that loop
// keeps the arithmetic of the narrower one, so both give the same pixels.
// VIDO_NARROW_VECTORS=1 in the environment keeps to the narrower loops, so
// the kernel tests check them on a machine with AVX2 too.
#define VIDO_AVX2 __attribute__((target("avx2")))

namespace vido {

inline bool wideVectors()
{
    static const bool wide = [] {
        const char* narrow = std::getenv("VIDO_NARROW_VECTORS");
        return __builtin_cpu_supports("avx2") && !(narrow && std::strcmp(narrow, "1") == 0);
    }();
    return wide;
}

} // namespace vido
