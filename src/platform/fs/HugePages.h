#pragma once

#include <cstddef>

namespace vido {

// Asks the kernel to back the whole 2 MB pages inside [data, data + bytes)
// with huge pages when first touched: filling tens of megabytes of fresh
// memory page by page costs more than reading them. Call it before writing.
void preferHugePages(void* data, size_t bytes);

// Huge pages where the kernel grants them, and every page of the fresh,
// not yet written memory [data, data + bytes) faulted in side by side on
// the shared pool: the kernel clears each page on the thread that first
// touches it. Its bytes hold nothing meaningful afterwards.
void fillPagesSideBySide(void* data, size_t bytes);

} // namespace vido
