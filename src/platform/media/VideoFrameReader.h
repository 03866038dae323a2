#pragma once

#include "base/Image.h"
#include "platform/media/MediaInfo.h"

#include <QSize>

#include <QString>
#include <cstdint>
#include <memory>
#include <stop_token>

namespace vido::media {

// One decoded picture's brightness, upright: one byte a pixel, rows top to
// bottom. Points into the reader; valid until its next call.
struct LumaFrame {
    double time = 0; // presentation time, seconds
    const uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
};

// One decoded picture in colour, upright, with the size it was coded at.
struct PictureFrame {
    double time = 0; // presentation time, seconds
    QSize natural;   // upright size before any scaling
    Image image;
};

// Every frame of a video track in presentation order from a time, for
// analyses: brightness alone hands the decoder's own luma plane on without a
// copy where the picture needs no turning.
class VideoFrameReader {
public:
    // Throws the German read error; "Die Datei enthält keine abspielbare
    // Videospur." without a video track.
    VideoFrameReader(const QString& path, double from, std::stop_token stop, int ordinal = 0);
    ~VideoFrameReader();
    VideoFrameReader(const VideoFrameReader&) = delete;
    VideoFrameReader& operator=(const VideoFrameReader&) = delete;

    const TrackInfo& track() const;
    // The next frame at or after the start time; false at the end of the
    // track. Throws the read error, and Cancelled once `stop` is requested.
    bool next(LumaFrame& frame);
    // The same in colour, fitted inside `box` (aspect kept, never enlarged;
    // empty keeps the size).
    bool next(PictureFrame& frame, QSize box);
    // The next frame's time and upright size alone, so a caller that needs
    // no picture of it skips the colour conversion; `picture` converts it
    // until the next call.
    bool next(double& time, QSize& natural);
    // The frame `next(time, natural)` found in colour, fitted as above; null
    // when it cannot be converted.
    Image picture(QSize box);

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace vido::media
