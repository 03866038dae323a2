#pragma once

#include "platform/media/FFmpegPointers.h"
#include "platform/media/MediaInfo.h"

#include <QString>
#include <memory>
#include <stop_token>

struct AVFormatContext;
struct AVStream;

namespace vido::media {

class DecoderFramePool;

// An opened movie whose every blocking read checks the caller's stop token
// (FFmpeg's interrupt callback), so a cancelled job never hangs in I/O.
class FormatInput {
public:
    // Throws the German read error.
    FormatInput(const QString& path, std::stop_token stop);
    ~FormatInput();
    FormatInput(const FormatInput&) = delete;
    FormatInput& operator=(const FormatInput&) = delete;

    AVFormatContext* context() const { return context_; }
    AVStream* stream(int index) const;
    const QString& path() const { return path_; }
    bool stopRequested() const { return stop_.stop_requested(); }

    // The index of the `ordinal`-th stream of `kind`, every other stream
    // left unread; -1 when there is none.
    int selectTrack(TrackKind kind, int ordinal) const;

    // A decoder for the stream, opened with `threads` frame threads (0: FFmpeg
    // picks), its pictures from `pictures` when given.
    CodecPtr openDecoder(int streamIndex, int threads, DecoderFramePool* pictures = nullptr) const;

    // The next decoded frame of the stream: true with it in `frame`, false
    // once the decoder is drained (`draining` then stays set). Throws the
    // German read error.
    bool decodeNext(AVCodecContext* codec, int streamIndex, AVPacket* packet, AVFrame* frame, bool& draining) const;

private:
    static int interrupted(void* self);

    QString path_;
    std::stop_token stop_;
    AVFormatContext* context_ = nullptr;
};

double seconds(int64_t timestamp, const AVStream* stream);
int64_t timestamp(double seconds, const AVStream* stream);

// What the stream's parameters say of a track: kind, codec, time base, size,
// rotation, sample rate and channels (times and counts are the prober's).
TrackInfo describeStream(const AVStream* stream);

} // namespace vido::media
