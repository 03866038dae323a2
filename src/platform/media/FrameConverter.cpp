#include "platform/media/FrameConverter.h"

#include <thread>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace vido::media {

namespace {

int matrixOf(const AVFrame* frame)
{
    switch (frame->colorspace) {
    case AVCOL_SPC_BT470BG:
    case AVCOL_SPC_SMPTE170M:
        return SWS_CS_ITU601;
    case AVCOL_SPC_FCC:
        return SWS_CS_FCC;
    case AVCOL_SPC_SMPTE240M:
        return SWS_CS_SMPTE240M;
    case AVCOL_SPC_BT2020_NCL:
    case AVCOL_SPC_BT2020_CL:
        return SWS_CS_BT2020;
    default:
        return SWS_CS_ITU709;
    }
}

bool isFullRange(const AVFrame* frame)
{
    switch (frame->format) {
    case AV_PIX_FMT_YUVJ420P:
    case AV_PIX_FMT_YUVJ422P:
    case AV_PIX_FMT_YUVJ444P:
        return true;
    default:
        return frame->color_range == AVCOL_RANGE_JPEG;
    }
}

// The deprecated yuvj formats make swscale warn; they are the plain ones
// with full range, which is set explicitly.
AVPixelFormat plainFormat(int format)
{
    switch (format) {
    case AV_PIX_FMT_YUVJ420P:
        return AV_PIX_FMT_YUV420P;
    case AV_PIX_FMT_YUVJ422P:
        return AV_PIX_FMT_YUV422P;
    case AV_PIX_FMT_YUVJ444P:
        return AV_PIX_FMT_YUV444P;
    default:
        return AVPixelFormat(format);
    }
}

} // namespace

FrameConverter::FrameConverter(int threads)
    : threads_(threads > 0 ? threads : int(std::max(1u, std::thread::hardware_concurrency())))
{
}

FrameConverter::~FrameConverter()
{
    sws_freeContext(scaler_);
}

bool FrameConverter::prepare(const AVFrame* frame, QSize size)
{
    const QSize from(frame->width, frame->height);
    const int colorspace = matrixOf(frame);
    const int range = isFullRange(frame) ? 1 : 0;
    if (scaler_ && format_ == frame->format && from_ == from && to_ == size && colorspace_ == colorspace
        && range_ == range)
        return true;
    sws_freeContext(scaler_);
    scaler_ = sws_alloc_context();
    if (!scaler_)
        return false;
    av_opt_set_int(scaler_, "srcw", from.width(), 0);
    av_opt_set_int(scaler_, "srch", from.height(), 0);
    av_opt_set_int(scaler_, "src_format", plainFormat(frame->format), 0);
    av_opt_set_int(scaler_, "dstw", size.width(), 0);
    av_opt_set_int(scaler_, "dsth", size.height(), 0);
    av_opt_set_int(scaler_, "dst_format", AV_PIX_FMT_RGBA, 0);
    av_opt_set_int(scaler_, "sws_flags", SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, 0);
    av_opt_set_int(scaler_, "threads", threads_, 0);
    if (sws_init_context(scaler_, nullptr, nullptr) < 0) {
        sws_freeContext(scaler_);
        scaler_ = nullptr;
        return false;
    }
    const int* coefficients = sws_getCoefficients(colorspace);
    sws_setColorspaceDetails(scaler_, coefficients, range, sws_getCoefficients(SWS_CS_ITU709), 1, 0, 1 << 16,
                             1 << 16);
    format_ = frame->format;
    from_ = from;
    to_ = size;
    colorspace_ = colorspace;
    range_ = range;
    return true;
}

Image FrameConverter::convert(const AVFrame* frame, int rotation, QSize size)
{
    if (!frame || frame->width <= 0 || frame->height <= 0)
        return {};
    if (size.isEmpty())
        size = QSize(frame->width, frame->height);
    if (!prepare(frame, size))
        return {};
    Image image(size.width(), size.height());
    uint8_t* planes[4] = {image.row(0), nullptr, nullptr, nullptr};
    int strides[4] = {int(image.stride()), 0, 0, 0};
    if (sws_scale(scaler_, frame->data, frame->linesize, 0, frame->height, planes, strides) <= 0)
        return {};
    // Video is opaque, so the RGBA output is already premultiplied.
    if (rotation % 360 == 0)
        return image;
    return rotated(image, rotation);
}

Image scaled(const Image& image, QSize size)
{
    SwsContext* scaler = sws_getContext(image.width(), image.height(), AV_PIX_FMT_RGBA, size.width(), size.height(),
                                        AV_PIX_FMT_RGBA, SWS_BICUBIC | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
    if (!scaler)
        return {};
    Image out(size.width(), size.height());
    const uint8_t* from[4] = {image.row(0), nullptr, nullptr, nullptr};
    const int fromStride[4] = {int(image.stride()), 0, 0, 0};
    uint8_t* to[4] = {out.row(0), nullptr, nullptr, nullptr};
    const int toStride[4] = {int(out.stride()), 0, 0, 0};
    sws_scale(scaler, from, fromStride, 0, image.height(), to, toStride);
    sws_freeContext(scaler);
    return out;
}

Image rotated(const Image& image, int clockwise)
{
    clockwise = ((clockwise % 360) + 360) % 360;
    const int w = image.width();
    const int h = image.height();
    if (clockwise == 180) {
        Image out(w, h);
        for (int y = 0; y < h; ++y) {
            const Rgba8* from = reinterpret_cast<const Rgba8*>(image.row(y));
            Rgba8* to = reinterpret_cast<Rgba8*>(out.row(h - 1 - y));
            for (int x = 0; x < w; ++x)
                to[w - 1 - x] = from[x];
        }
        return out;
    }
    if (clockwise != 90 && clockwise != 270)
        return image.clone();
    Image out(h, w);
    for (int y = 0; y < h; ++y) {
        const Rgba8* from = reinterpret_cast<const Rgba8*>(image.row(y));
        for (int x = 0; x < w; ++x) {
            // 90° clockwise: (x, y) → (h − 1 − y, x); 270°: (y, w − 1 − x).
            if (clockwise == 90)
                out.pixel(h - 1 - y, x) = from[x];
            else
                out.pixel(y, w - 1 - x) = from[x];
        }
    }
    return out;
}

} // namespace vido::media
