#include "platform/media/FrameConverter.h"

#include "base/ParallelRows.h"

#include <atomic>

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

// Band heights are even, so every band starts on a whole chroma row.
int bandHeight(int height, int bands)
{
    const int rows = (height + bands - 1) / bands;
    return rows + (rows & 1);
}

} // namespace

FrameConverter::FrameConverter() = default;

FrameConverter::~FrameConverter()
{
    for (SwsContext* scaler : scalers_)
        sws_freeContext(scaler);
}

SwsContext* FrameConverter::makeScaler(const Shape& shape)
{
    // At the coded size swscale's fast unscaled converters apply (each
    // chroma sample for its 2 × 2 block); scaling is bicubic.
    const int flags = shape.from == shape.to ? SWS_POINT : SWS_BICUBIC | SWS_ACCURATE_RND;
    SwsContext* scaler = sws_getContext(shape.from.width(), shape.from.height(), plainFormat(shape.format),
                                        shape.to.width(), shape.to.height(), AV_PIX_FMT_RGBA, flags, nullptr,
                                        nullptr, nullptr);
    if (scaler)
        sws_setColorspaceDetails(scaler, sws_getCoefficients(shape.colorspace), shape.range,
                                 sws_getCoefficients(SWS_CS_ITU709), 1, 0, 1 << 16, 1 << 16);
    return scaler;
}

bool FrameConverter::prepare(const AVFrame* frame, QSize size, int bands)
{
    const Shape shape{frame->format, QSize(frame->width, frame->height), size, matrixOf(frame),
                      isFullRange(frame) ? 1 : 0};
    if (shape == shape_ && int(scalers_.size()) == bands)
        return true;
    for (SwsContext* scaler : scalers_)
        sws_freeContext(scaler);
    scalers_.clear();
    shape_ = shape;
    // Bands share the shape: each converts whole pictures of its height.
    Shape band = shape;
    if (bands > 1)
        band.from = band.to = QSize(shape.from.width(), bandHeight(shape.from.height(), bands));
    for (int i = 0; i < bands; ++i) {
        SwsContext* scaler = makeScaler(band);
        if (!scaler)
            return false;
        scalers_.push_back(scaler);
    }
    return true;
}

bool FrameConverter::convertBands(const AVFrame* frame, Image& image)
{
    const AVPixFmtDescriptor* format = av_pix_fmt_desc_get(AVPixelFormat(frame->format));
    const int bands = int(scalers_.size());
    const int height = bandHeight(frame->height, bands);
    std::atomic<bool> failed = false;
    parallelRows(
        bands,
        [&](int begin, int end) {
            for (int band = begin; band < end; ++band) {
                const int top = band * height;
                const int rows = std::min(height, frame->height - top);
                if (rows <= 0)
                    continue;
                const uint8_t* planes[4] = {};
                for (int p = 0; p < 4 && frame->data[p]; ++p) {
                    const int shift = (p == 1 || p == 2) ? format->log2_chroma_h : 0;
                    planes[p] = frame->data[p] + std::ptrdiff_t(top >> shift) * frame->linesize[p];
                }
                uint8_t* out[4] = {image.row(top), nullptr, nullptr, nullptr};
                const int outStride[4] = {int(image.stride()), 0, 0, 0};
                // The last band may be shorter: only its rows are converted.
                if (sws_scale(scalers_[band], planes, frame->linesize, 0, rows, out, outStride) <= 0)
                    failed = true;
            }
        },
        1);
    return !failed;
}

Image FrameConverter::convert(const AVFrame* frame, int rotation, QSize size)
{
    if (!frame || frame->width <= 0 || frame->height <= 0)
        return {};
    if (size.isEmpty())
        size = QSize(frame->width, frame->height);
    const AVPixFmtDescriptor* format = av_pix_fmt_desc_get(AVPixelFormat(frame->format));
    // Bands only at the coded size of planar pictures whose bands start on
    // whole chroma rows.
    const bool banded = format && size == QSize(frame->width, frame->height) && (format->flags & AV_PIX_FMT_FLAG_PLANAR)
                     && frame->height >= 256;
    const int bands = banded ? std::max(1, std::min(parallelThreadCount(), frame->height / 128)) : 1;
    if (!prepare(frame, size, bands))
        return {};
    Image image(size.width(), size.height());
    if (bands > 1) {
        if (!convertBands(frame, image))
            return {};
    } else {
        uint8_t* planes[4] = {image.row(0), nullptr, nullptr, nullptr};
        int strides[4] = {int(image.stride()), 0, 0, 0};
        if (sws_scale(scalers_.front(), frame->data, frame->linesize, 0, frame->height, planes, strides) <= 0)
            return {};
    }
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

std::shared_ptr<const AVFrame> shareFrame(const AVFrame& frame)
{
    AVFrame* copy = av_frame_clone(&frame);
    if (!copy)
        return nullptr;
    return std::shared_ptr<const AVFrame>(copy, [](const AVFrame* f) {
        AVFrame* owned = const_cast<AVFrame*>(f);
        av_frame_free(&owned);
    });
}

QSize frameSize(const AVFrame& frame)
{
    return {frame.width, frame.height};
}

} // namespace vido::media
