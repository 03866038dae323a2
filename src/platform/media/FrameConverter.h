#pragma once

#include "base/Image.h"

#include <QSize>

struct AVFrame;
struct SwsContext;

namespace vido::media {

// Decoded pictures to our RGBA images: the frame's own range (video or
// full) and matrix (BT.709 unless the frame says otherwise), optionally
// scaled (bicubic), then turned upright. Keeps its scaler between calls of
// the same shape; not for use from several threads at once.
class FrameConverter {
public:
    explicit FrameConverter(int threads = 0);
    ~FrameConverter();
    FrameConverter(const FrameConverter&) = delete;
    FrameConverter& operator=(const FrameConverter&) = delete;

    // `size` is the size before rotation; empty keeps the coded size.
    // Returns a null image when the frame cannot be converted.
    Image convert(const AVFrame* frame, int rotation, QSize size = {});

private:
    bool prepare(const AVFrame* frame, QSize size);

    int threads_;
    SwsContext* scaler_ = nullptr;
    int format_ = -1;
    QSize from_;
    QSize to_;
    int colorspace_ = -1;
    int range_ = -1;
};

// The image resampled (bicubic) to `size`.
Image scaled(const Image& image, QSize size);

// The image turned clockwise by 90, 180 or 270 degrees (others: a copy).
Image rotated(const Image& image, int clockwise);

} // namespace vido::media
