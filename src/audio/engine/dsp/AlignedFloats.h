#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace vido {

// A fixed run of zeroed floats starting on a 64-byte boundary, the unit of
// every work array of the audio engine.
class AlignedFloats {
public:
    AlignedFloats() = default;
    explicit AlignedFloats(size_t count)
        : data_(static_cast<float*>(std::aligned_alloc(64, roundUp(count))), &std::free)
        , size_(count)
    {
        if (!data_)
            throw std::bad_alloc();
        std::memset(data_.get(), 0, roundUp(count));
    }

    float* data() { return data_.get(); }
    const float* data() const { return data_.get(); }
    size_t size() const { return size_; }
    float& operator[](size_t i) { return data_.get()[i]; }
    float operator[](size_t i) const { return data_.get()[i]; }
    float* begin() { return data(); }
    float* end() { return data() + size_; }

private:
    static size_t roundUp(size_t count) { return (count * sizeof(float) + 63) / 64 * 64 + 64; }

    std::unique_ptr<float, decltype(&std::free)> data_{nullptr, &std::free};
    size_t size_ = 0;
};

} // namespace vido
