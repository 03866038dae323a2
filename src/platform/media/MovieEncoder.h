#pragma once

#include "platform/media/EncoderSettings.h"

#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>

namespace vido::media {

struct OutputFormat {
    QString container; // FFmpeg's muxer name: "mp4", "mov", "caf"
    std::optional<VideoStreamFormat> video;
    std::optional<AudioStreamFormat> audio;
    bool fastStart = false; // moov in front
};

// One picture of the encoder's own pool in its planar pixel format (yuv420p
// for H.264 and HEVC). Returned to the pool when the last owner is gone.
struct EncoderPicture {
    uint8_t* data[3] = {};
    std::ptrdiff_t stride[3] = {};
    QSize size;
    std::shared_ptr<void> owner;
};

// Encodes and muxes one file: video tagged BT.709 limited range, a key
// frame every 2 s; audio from interleaved float. Every failure throws the
// German write error; every blocking write checks `stop` (cancelled writes
// fail with the cancel reason). Frames and samples are written from one
// thread; pictures may be taken from any thread.
class MovieEncoder {
public:
    MovieEncoder(const QString& path, const OutputFormat& format, std::stop_token stop = {});
    ~MovieEncoder(); // closes the file; an unfinished one stays incomplete
    MovieEncoder(const MovieEncoder&) = delete;
    MovieEncoder& operator=(const MovieEncoder&) = delete;

    // Nothing when the size is not the stream's or the codec takes RGBA.
    std::optional<EncoderPicture> makePicture(QSize size);
    bool takesPlanarPictures() const;
    // Frame `index` (in frames of the rate) from a pool picture.
    void writePicture(const EncoderPicture& picture, int64_t index);
    // Frame `index` from RGBA rows (converted to the codec's format).
    void writeRgba(const uint8_t* rgba, std::ptrdiff_t stride, int64_t index);
    // Interleaved float frames of the audio stream, in order.
    void writeAudio(const float* samples, int64_t frames);
    // Drains the encoders and writes the trailer.
    void finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace vido::media
