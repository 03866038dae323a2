#pragma once

extern "C" {
#include <libavutil/channel_layout.h>
}

struct AVFrame;

namespace vido::media {

// The sample format, rate and channel layout a converter was made for. A
// decoder may change any of them between frames (a stream that switches from
// mono to stereo, pieces of differing sound in one file); a frame of another
// shape needs a converter of its own, else the converter reads planes the
// frame does not have.
class AudioFrameShape {
public:
    AudioFrameShape() = default;
    ~AudioFrameShape();
    AudioFrameShape(const AudioFrameShape&) = delete;
    AudioFrameShape& operator=(const AudioFrameShape&) = delete;

    // True once a shape is remembered and the frame has it.
    bool matches(const AVFrame* frame) const;
    // Remembers the frame's shape; false (and nothing remembered) when the
    // frame has no channels, no rate or no sample format.
    bool remember(const AVFrame* frame);

    // The remembered layout; a default one of the count where the frame
    // gave only its count. Not const: swresample takes it so.
    AVChannelLayout* layout() { return &layout_; }

private:
    void forget();

    int format_ = -1;
    int rate_ = 0;
    AVChannelLayout layout_{};
};

} // namespace vido::media
