#include "platform/media/DecoderFramePool.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

namespace vido::media {

namespace {

// What libavcodec adds to each plane for decoders that read a little past
// the end (16 bytes and an alignment's worth).
constexpr int planePadding = 16 + 64 - 1;

void release(std::array<AVBufferPool*, 4>& pools)
{
    // Buffers still out stay valid; each pool goes with its last one.
    for (AVBufferPool*& pool : pools)
        if (pool)
            av_buffer_pool_uninit(&pool);
}

} // namespace

DecoderFramePool::~DecoderFramePool()
{
    release(pools_);
}

void DecoderFramePool::attach(AVCodecContext* context)
{
    context->opaque = this;
    context->get_buffer2 = &DecoderFramePool::getBuffer;
#if FF_API_THREAD_SAFE_CALLBACKS
    // Older libavcodec warns about frame threads unless told the callback is safe.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    context->thread_safe_callbacks = 1;
#pragma GCC diagnostic pop
#endif
}

bool DecoderFramePool::prepare(AVCodecContext* context, const AVFrame* frame)
{
    if (frame->format == format_ && frame->width == width_ && frame->height == height_)
        return pools_[0] != nullptr;
    release(pools_);
    format_ = frame->format;
    width_ = frame->width;
    height_ = frame->height;
    int w = frame->width, h = frame->height;
    int strideAlign[AV_NUM_DATA_POINTERS];
    avcodec_align_dimensions2(context, &w, &h, strideAlign);
    // Line sizes aligned as the decoder needs them, all together (some
    // decoders assume the chroma lines are exactly half the luma line).
    int linesizes[4] = {};
    for (bool unaligned = true; unaligned;) {
        if (av_image_fill_linesizes(linesizes, AVPixelFormat(frame->format), w) < 0)
            return false;
        w += w & ~(w - 1);
        unaligned = false;
        for (int i = 0; i < 4; ++i)
            unaligned = unaligned || linesizes[i] % strideAlign[i] != 0;
    }
    ptrdiff_t strides[4];
    for (int i = 0; i < 4; ++i)
        strides[i] = linesizes[i];
    size_t sizes[4] = {};
    if (av_image_fill_plane_sizes(sizes, AVPixelFormat(frame->format), h, strides) < 0)
        return false;
    for (int i = 0; i < 4 && sizes[i] > 0; ++i) {
        linesizes_[i] = linesizes[i];
        pools_[i] = av_buffer_pool_init(sizes[i] + planePadding, av_buffer_alloc);
        if (!pools_[i])
            return false;
    }
    return true;
}

int DecoderFramePool::getBuffer(AVCodecContext* context, AVFrame* frame, int flags)
{
    auto* self = static_cast<DecoderFramePool*>(context->opaque);
    const AVPixFmtDescriptor* format = av_pix_fmt_desc_get(AVPixelFormat(frame->format));
    if (!self || !format || context->codec_type != AVMEDIA_TYPE_VIDEO || context->hw_frames_ctx
        || (format->flags & (AV_PIX_FMT_FLAG_HWACCEL | AV_PIX_FMT_FLAG_PAL)))
        return avcodec_default_get_buffer2(context, frame, flags);
    const std::lock_guard lock(self->mutex_);
    if (!self->prepare(context, frame))
        return avcodec_default_get_buffer2(context, frame, flags);
    for (int i = 0; i < 4 && self->pools_[i]; ++i) {
        frame->buf[i] = av_buffer_pool_get(self->pools_[i]);
        if (!frame->buf[i]) {
            av_frame_unref(frame);
            return AVERROR(ENOMEM);
        }
        frame->data[i] = frame->buf[i]->data;
        frame->linesize[i] = self->linesizes_[i];
    }
    frame->extended_data = frame->data;
    return 0;
}

} // namespace vido::media
