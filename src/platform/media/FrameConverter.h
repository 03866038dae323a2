#pragma once

#include "base/Image.h"

#include <QSize>
#include <memory>
#include <vector>

struct AVFrame;
struct SwsContext;

namespace vido::media {

// Decoded pictures to our RGBA images: the frame's own range (video or
// full) and matrix (BT.709 unless the frame says otherwise), optionally
// scaled (bicubic), then turned upright. At the coded size the rows are
// converted in bands on the image threads, each band with its own scaler.
// Keeps its scalers between calls of the same shape; not for use from
// several threads at once.
class FrameConverter {
public:
    FrameConverter();
    ~FrameConverter();
    FrameConverter(const FrameConverter&) = delete;
    FrameConverter& operator=(const FrameConverter&) = delete;

    // `size` is the size before rotation; empty keeps the coded size.
    // Returns a null image when the frame cannot be converted.
    Image convert(const AVFrame* frame, int rotation, QSize size = {});

private:
    struct Shape {
        int format = -1;
        QSize from;
        QSize to;
        int colorspace = -1;
        int range = -1;
        bool operator==(const Shape&) const = default;
    };
    static SwsContext* makeScaler(const Shape& shape);
    bool prepare(const AVFrame* frame, QSize size, int bands);
    bool convertBands(const AVFrame* frame, Image& image);

    Shape shape_;
    std::vector<SwsContext*> scalers_; // one per band; one when scaling
};

// A reference to a decoded picture that outlives its decoder's next call,
// for work on another thread; and its size.
std::shared_ptr<const AVFrame> shareFrame(const AVFrame& frame);
QSize frameSize(const AVFrame& frame);

// The image resampled (bicubic) to `size`.
Image scaled(const Image& image, QSize size);

// The image turned clockwise by 90, 180 or 270 degrees (others: a copy).
Image rotated(const Image& image, int clockwise);

} // namespace vido::media
