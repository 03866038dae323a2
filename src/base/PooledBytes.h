#pragma once

#include <cstddef>
#include <cstdint>

namespace vido {

// Scratch memory of the image pool for a kernel's working lines (a blur's
// floats): taken on construction, given back on destruction, so a kernel
// run every frame reuses the same memory. At least 64 bytes, 64-aligned.
class PooledBytes {
public:
    explicit PooledBytes(std::size_t bytes);
    ~PooledBytes();
    PooledBytes(const PooledBytes&) = delete;
    PooledBytes& operator=(const PooledBytes&) = delete;

    template <class T> T* as() const { return reinterpret_cast<T*>(data_); }

private:
    uint8_t* data_;
    std::size_t bytes_;
};

} // namespace vido
