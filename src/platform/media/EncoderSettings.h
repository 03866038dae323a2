#pragma once

#include "platform/media/FFmpegPointers.h"

#include <QSize>
#include <cstdint>

namespace vido::media {

enum class VideoCodec { h264, hevc, prores };
enum class AudioCodec { aac, pcm16, pcmFloat };

struct VideoStreamFormat {
    VideoCodec codec = VideoCodec::h264;
    QSize size;
    int frameRate = 30;
    // Ticks per second of the frames' pts; 0: one tick per frame.
    int timeScale = 0;
    int64_t bitRate = 0; // H.264 and HEVC
    bool fast = false;   // speed over quality (veryfast)
    // H.264 and HEVC written while they are recorded: the fastest preset at
    // constant quality on one thread, and no frame held back.
    bool live = false;
};

struct AudioStreamFormat {
    AudioCodec codec = AudioCodec::aac;
    int sampleRate = 48000;
    int channels = 2;
    int64_t bitRate = 192000; // AAC
};

// Opened encoders for the format: video tagged BT.709 limited range with
// square pixels and a key frame every 2 s; AAC takes planar float. Null,
// with FFmpeg's error code in `error`, when the encoder cannot be opened.
CodecPtr openVideoEncoder(const VideoStreamFormat& format, bool globalHeader, int& error);
CodecPtr openAudioEncoder(const AudioStreamFormat& format, bool globalHeader, int& error);

} // namespace vido::media
