#include "base/PooledBytes.h"

#include "base/Image.h"

#include <algorithm>

namespace vido {

namespace {

// The pool's buffers are multiples of its row alignment.
constexpr std::size_t alignment = 64;

} // namespace

PooledBytes::PooledBytes(std::size_t bytes)
    : bytes_(std::max<std::size_t>(1, (bytes + alignment - 1) / alignment) * alignment)
{
    data_ = ImagePool::shared().take(bytes_);
}

PooledBytes::~PooledBytes()
{
    ImagePool::shared().give(data_, bytes_);
}

} // namespace vido
