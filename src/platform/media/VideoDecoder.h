#pragma once

#include "base/Image.h"
#include "platform/media/MediaInfo.h"

#include <memory>
#include <stop_token>

namespace vido::media {

// One decoded picture of a track, upright.
struct DecodedFrame {
    double time = 0; // presentation time, seconds
    std::shared_ptr<const Image> image;
};

// Exact frames of one video track. Not thread-safe: one caller at a time
// (the decoder's own frame threads work inside each call).
class VideoDecoder {
public:
    virtual ~VideoDecoder() = default;
    virtual const TrackInfo& track() const = 0;
    // The latest frame whose time is at or before `seconds` (the first frame
    // for earlier times, the last for later ones). With a tolerance, a frame
    // no more than that before `seconds` may be taken without decoding on to
    // prove it is the latest. Throws the German read error.
    virtual DecodedFrame frame(double seconds, double tolerance = 0) = 0;
    // Every picture has alpha 255 (the track's pixels carry no alpha), so
    // drawing one over something is a copy.
    virtual bool opaque() const = 0;
};

struct VideoDecoderOptions {
    int threads = 0; // frame threads; 0 lets FFmpeg choose
    int cachedFrames = 8;
    // Answers scaled to fit inside this box (upright), aspect kept, never
    // enlarged; empty keeps the size.
    QSize fitInside;
};

// The `ordinal`-th video track of the movie. Throws the German read error.
std::unique_ptr<VideoDecoder> openVideoDecoder(const QString& path, int ordinal = 0, VideoDecoderOptions options = {},
                                               std::stop_token stop = {});

} // namespace vido::media
