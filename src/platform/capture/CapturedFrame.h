#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

struct AVFrame;

namespace vido {

// One BGRA picture taken from the display server, with the CLOCK_MONOTONIC
// moment it shows.
struct CapturedFrame {
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
    int stride = 0;
    uint64_t stamp = 0;
    // The rows that differ from the frame before, [top, bottom); absent:
    // the whole picture may have changed.
    std::optional<std::pair<int, int>> changedRows;
    // A decoded camera picture in its own pixel format, in place of `pixels`.
    std::shared_ptr<const AVFrame> picture;

    void resize(int w, int h)
    {
        width = w;
        height = h;
        stride = w * 4;
        pixels.resize(size_t(stride) * size_t(h));
    }
};

// Frames are large (tens of MB at high resolutions): they go back to the pool
// when the writer lets go, so capture never touches fresh pages.
class FramePool : public std::enable_shared_from_this<FramePool> {
public:
    std::shared_ptr<CapturedFrame> acquire()
    {
        CapturedFrame* frame = nullptr;
        {
            std::lock_guard lock(mutex_);
            if (!free_.empty()) {
                frame = free_.back().release();
                free_.pop_back();
            }
        }
        if (!frame)
            frame = new CapturedFrame;
        std::weak_ptr<FramePool> pool = weak_from_this();
        return std::shared_ptr<CapturedFrame>(frame, [pool](CapturedFrame* f) {
            if (auto owner = pool.lock()) {
                std::lock_guard lock(owner->mutex_);
                owner->free_.emplace_back(f);
            } else {
                delete f;
            }
        });
    }

private:
    std::mutex mutex_;
    std::vector<std::unique_ptr<CapturedFrame>> free_;
};

} // namespace vido
