#pragma once

#include <QRect>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace vido {

// One premultiplied pixel, bytes in memory order R, G, B, A.
struct Rgba8 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;
    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

// A window onto premultiplied RGBA8 pixels, rows top to bottom. Views never
// own their pixels; a sub-rectangle is another view on the same memory.
struct ImageView {
    uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0; // bytes from one row to the next

    uint8_t* row(int y) const { return data + y * stride; }
    Rgba8& pixel(int x, int y) const { return reinterpret_cast<Rgba8*>(row(y))[x]; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    QRect rect() const { return {0, 0, width, height}; }
    ImageView sub(const QRect& r) const; // r is clipped to the view
};

struct ConstImageView {
    const uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;

    ConstImageView() = default;
    ConstImageView(const uint8_t* d, int w, int h, std::ptrdiff_t s) : data(d), width(w), height(h), stride(s) { }
    ConstImageView(const ImageView& v) : data(v.data), width(v.width), height(v.height), stride(v.stride) { }

    const uint8_t* row(int y) const { return data + y * stride; }
    const Rgba8& pixel(int x, int y) const { return reinterpret_cast<const Rgba8*>(row(y))[x]; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    QRect rect() const { return {0, 0, width, height}; }
    ConstImageView sub(const QRect& r) const;
};

// An owned premultiplied RGBA8 image whose rows start on 64-byte boundaries.
// Buffers come from and return to a process-wide pool, so the frames of a
// render reuse the same memory. Move-only: copies are explicit (clone).
class Image {
public:
    enum class Contents { Undefined, Transparent };

    Image() = default;
    Image(int width, int height, Contents contents = Contents::Undefined);
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    ~Image();

    Image clone() const;
    bool isNull() const { return data_ == nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    std::ptrdiff_t stride() const { return stride_; }
    QRect rect() const { return {0, 0, width_, height_}; }
    uint8_t* row(int y) { return data_ + y * stride_; }
    const uint8_t* row(int y) const { return data_ + y * stride_; }
    Rgba8& pixel(int x, int y) { return reinterpret_cast<Rgba8*>(row(y))[x]; }
    const Rgba8& pixel(int x, int y) const { return reinterpret_cast<const Rgba8*>(row(y))[x]; }

    ImageView view() { return {data_, width_, height_, stride_}; }
    ConstImageView view() const { return {data_, width_, height_, stride_}; }
    ImageView view(const QRect& r) { return view().sub(r); }
    ConstImageView view(const QRect& r) const { return view().sub(r); }

private:
    void release();

    uint8_t* data_ = nullptr;
    std::size_t bytes_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::ptrdiff_t stride_ = 0;
};

// Recycles image buffers by size. Free buffers beyond the limit are given
// back to the system at once, so memory stays flat over thousands of frames.
class ImagePool {
public:
    static ImagePool& shared();

    uint8_t* take(std::size_t bytes);
    void give(uint8_t* buffer, std::size_t bytes);
    std::size_t freeBytes() const;
    void setLimit(std::size_t bytes);

    ImagePool() = default;
    ~ImagePool();
    ImagePool(const ImagePool&) = delete;
    ImagePool& operator=(const ImagePool&) = delete;

private:
    struct Free {
        uint8_t* buffer;
        std::size_t bytes;
    };
    mutable std::mutex mutex_;
    std::vector<Free> free_;
    std::size_t freeBytes_ = 0;
    std::size_t limit_ = std::size_t(256) << 20;
};

} // namespace vido
