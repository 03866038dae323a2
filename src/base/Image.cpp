#include "base/Image.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace vido {

namespace {

constexpr std::ptrdiff_t rowAlignment = 64;

QRect clipped(const QRect& r, int width, int height)
{
    return r.intersected(QRect(0, 0, width, height));
}

} // namespace

ImageView ImageView::sub(const QRect& r) const
{
    const QRect c = clipped(r, width, height);
    if (c.isEmpty())
        return {data, 0, 0, stride};
    return {data + c.y() * stride + c.x() * 4, c.width(), c.height(), stride};
}

ConstImageView ConstImageView::sub(const QRect& r) const
{
    const QRect c = clipped(r, width, height);
    if (c.isEmpty())
        return {data, 0, 0, stride};
    return {data + c.y() * stride + c.x() * 4, c.width(), c.height(), stride};
}

Image::Image(int width, int height, Contents contents)
{
    if (width <= 0 || height <= 0)
        return;
    width_ = width;
    height_ = height;
    stride_ = (std::ptrdiff_t(width) * 4 + rowAlignment - 1) / rowAlignment * rowAlignment;
    bytes_ = std::size_t(stride_) * std::size_t(height);
    data_ = ImagePool::shared().take(bytes_);
    if (contents == Contents::Transparent)
        std::memset(data_, 0, bytes_);
}

Image::Image(Image&& other) noexcept
    : data_(other.data_), bytes_(other.bytes_), width_(other.width_), height_(other.height_), stride_(other.stride_)
{
    other.data_ = nullptr;
    other.bytes_ = 0;
    other.width_ = other.height_ = 0;
    other.stride_ = 0;
}

Image& Image::operator=(Image&& other) noexcept
{
    if (this != &other) {
        release();
        std::swap(data_, other.data_);
        std::swap(bytes_, other.bytes_);
        std::swap(width_, other.width_);
        std::swap(height_, other.height_);
        std::swap(stride_, other.stride_);
    }
    return *this;
}

Image::~Image()
{
    release();
}

void Image::release()
{
    if (data_)
        ImagePool::shared().give(data_, bytes_);
    data_ = nullptr;
    bytes_ = 0;
    width_ = height_ = 0;
    stride_ = 0;
}

Image Image::clone() const
{
    Image copy(width_, height_);
    if (data_)
        std::memcpy(copy.data_, data_, bytes_);
    return copy;
}

ImagePool& ImagePool::shared()
{
    static ImagePool pool;
    return pool;
}

ImagePool::~ImagePool()
{
    for (const Free& f : free_)
        std::free(f.buffer);
}

uint8_t* ImagePool::take(std::size_t bytes)
{
    {
        std::lock_guard lock(mutex_);
        for (auto it = free_.begin(); it != free_.end(); ++it) {
            if (it->bytes == bytes) {
                uint8_t* buffer = it->buffer;
                freeBytes_ -= bytes;
                free_.erase(it);
                return buffer;
            }
        }
    }
    void* buffer = std::aligned_alloc(rowAlignment, bytes); // bytes is a multiple of the alignment
    if (!buffer)
        throw std::bad_alloc();
    return static_cast<uint8_t*>(buffer);
}

void ImagePool::give(uint8_t* buffer, std::size_t bytes)
{
    std::lock_guard lock(mutex_);
    if (freeBytes_ + bytes > limit_) {
        std::free(buffer);
        return;
    }
    free_.push_back({buffer, bytes});
    freeBytes_ += bytes;
}

std::size_t ImagePool::freeBytes() const
{
    std::lock_guard lock(mutex_);
    return freeBytes_;
}

void ImagePool::setLimit(std::size_t bytes)
{
    std::lock_guard lock(mutex_);
    limit_ = bytes;
    while (freeBytes_ > limit_ && !free_.empty()) {
        freeBytes_ -= free_.front().bytes;
        std::free(free_.front().buffer);
        free_.erase(free_.begin());
    }
}

} // namespace vido
