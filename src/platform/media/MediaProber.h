#pragma once

#include "platform/media/MediaInfo.h"

#include <stop_token>

namespace vido::media {

// Reads a movie's tracks without decoding pictures. Throws vido::Error with
// the German text when the file cannot be read.
class MediaProber {
public:
    virtual ~MediaProber() = default;
    virtual MediaInfo probe(const QString& path, std::stop_token stop = {}) const = 0;
};

// FFmpeg's demuxer. A cut-off file (a take killed mid-fragment) has no
// trustworthy header duration: its tracks are measured from their packets.
class FFmpegProber final : public MediaProber {
public:
    MediaInfo probe(const QString& path, std::stop_token stop = {}) const override;
};

} // namespace vido::media
