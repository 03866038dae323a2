#include "platform/fs/HugePages.h"

#include "base/ParallelRows.h"

#include <algorithm>
#include <cstdint>
#include <sys/mman.h>

namespace vido {

namespace {

constexpr uintptr_t hugePage = uintptr_t(1) << 21;
constexpr size_t smallPage = 4096;

} // namespace

void preferHugePages(void* data, size_t bytes)
{
    const auto start = reinterpret_cast<uintptr_t>(data);
    const uintptr_t first = (start + hugePage - 1) & ~(hugePage - 1);
    const uintptr_t end = (start + bytes) & ~(hugePage - 1);
    // Only a hint: where the kernel refuses, the pages stay small.
    if (end > first)
        (void)::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

void fillPagesSideBySide(void* data, size_t bytes)
{
    preferHugePages(data, bytes);
    auto* const bytesAt = static_cast<volatile char*>(data);
    const auto chunks = static_cast<int>((bytes + hugePage - 1) / hugePage);
    parallelRows(chunks, [&](int begin, int end) {
        const size_t stop = std::min(bytes, size_t(end) * hugePage);
        // One write per small page: where a huge page was refused, each small one still faults here.
        for (size_t at = size_t(begin) * hugePage; at < stop; at += smallPage)
            bytesAt[at] = 0;
    }, 1);
}

} // namespace vido
