#pragma once

#include <cstddef>

namespace vido {

// Asks the kernel to back the whole 2 MB pages inside [data, data + bytes)
// with huge pages when first touched: filling tens of megabytes of fresh
// memory page by page costs more than reading them. Call it before writing.
void preferHugePages(void* data, size_t bytes);

} // namespace vido
