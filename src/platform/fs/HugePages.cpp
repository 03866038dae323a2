#include "platform/fs/HugePages.h"

#include <cstdint>
#include <sys/mman.h>

namespace vido {

void preferHugePages(void* data, size_t bytes)
{
    constexpr uintptr_t hugePage = uintptr_t(1) << 21;
    const auto start = reinterpret_cast<uintptr_t>(data);
    const uintptr_t first = (start + hugePage - 1) & ~(hugePage - 1);
    const uintptr_t end = (start + bytes) & ~(hugePage - 1);
    // Only a hint: where the kernel refuses, the pages stay small.
    if (end > first)
        (void)::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

} // namespace vido
