#pragma once

#include <array>
#include <mutex>

struct AVBufferPool;
struct AVCodecContext;
struct AVFrame;

namespace vido::media {

// Picture buffers for one video decoder, from pools that live as long as the
// decoder. libavcodec's own pools clear every new buffer, and its frame
// threads kept making new ones: fresh pages zeroed twice for every frame.
// Installed on a codec context before it opens; must outlive the context.
class DecoderFramePool {
public:
    DecoderFramePool() = default;
    ~DecoderFramePool();
    DecoderFramePool(const DecoderFramePool&) = delete;
    DecoderFramePool& operator=(const DecoderFramePool&) = delete;

    void attach(AVCodecContext* context);

private:
    static int getBuffer(AVCodecContext* context, AVFrame* frame, int flags);
    bool prepare(AVCodecContext* context, const AVFrame* frame);

    std::mutex mutex_; // decoder threads ask at once
    int format_ = -1;
    int width_ = 0;
    int height_ = 0;
    std::array<AVBufferPool*, 4> pools_{};
    std::array<int, 4> linesizes_{};
};

} // namespace vido::media
