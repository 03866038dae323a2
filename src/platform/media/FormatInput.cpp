#include "platform/media/FormatInput.h"

#include "base/SystemErrorText.h"
#include "platform/fs/FileSystem.h"
#include "platform/media/DecoderFramePool.h"
#include "platform/media/MediaError.h"

#include <cmath>
#include <limits>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace vido::media {

namespace {

// No block FFmpeg allocates for a movie a take or the editor meets comes
// near this (an 8K picture is 200 MB, the sample index of a day of 60 fps
// video 125 MB); a few kilobytes of header can claim a hundred million
// samples, and the demuxer would index them all. Beyond it the allocation
// fails and the file is refused as damaged.
constexpr size_t largestBlock = size_t(256) << 20;

void limitBlocks()
{
    static std::once_flag limited;
    std::call_once(limited, [] { av_max_alloc(largestBlock); });
}

} // namespace

FormatInput::FormatInput(const QString& path, std::stop_token stop)
    : path_(path)
    , stop_(std::move(stop))
{
    // The demuxer would wait for good on a FIFO and read a device without
    // end: only a regular file reaches it.
    FileSystem& fs = FileSystem::real();
    int fd = -1;
    qint64 size = 0;
    if (const int error = fs.openRegularFile(path, std::numeric_limits<qint64>::max(), fd, size))
        throw readError(path, systemErrorText(error));
    fs.close(fd);
    limitBlocks();
    context_ = avformat_alloc_context();
    if (!context_)
        throw readError(path, AVERROR(ENOMEM));
    context_->interrupt_callback.callback = &FormatInput::interrupted;
    context_->interrupt_callback.opaque = this;
    const QByteArray name = path.toUtf8();
    int result = avformat_open_input(&context_, name.constData(), nullptr, nullptr);
    // A header that asks for more than any block may hold is damaged.
    if (result == AVERROR(ENOMEM))
        result = AVERROR_INVALIDDATA;
    if (result < 0) // avformat_open_input frees the context on failure
        throw readError(path, stopRequested() ? AVERROR_EXIT : result);
    result = avformat_find_stream_info(context_, nullptr);
    if (result < 0 || stopRequested()) {
        avformat_close_input(&context_);
        throw readError(path, stopRequested() ? AVERROR_EXIT : result);
    }
}

FormatInput::~FormatInput()
{
    avformat_close_input(&context_);
}

int FormatInput::interrupted(void* self)
{
    return static_cast<FormatInput*>(self)->stopRequested() ? 1 : 0;
}

AVStream* FormatInput::stream(int index) const
{
    if (index < 0 || index >= int(context_->nb_streams))
        return nullptr;
    return context_->streams[index];
}

CodecPtr FormatInput::openDecoder(int streamIndex, int threads, DecoderFramePool* pictures) const
{
    const AVStream* st = stream(streamIndex);
    if (!st)
        throw readError(path_, AVERROR_STREAM_NOT_FOUND);
    const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
    if (!codec)
        throw readError(path_, AVERROR_DECODER_NOT_FOUND);
    CodecPtr context(avcodec_alloc_context3(codec));
    if (!context)
        throw readError(path_, AVERROR(ENOMEM));
    int result = avcodec_parameters_to_context(context.get(), st->codecpar);
    if (result < 0)
        throw readError(path_, result);
    context->pkt_timebase = st->time_base;
    context->thread_count = threads;
    context->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
    if (pictures)
        pictures->attach(context.get());
    result = avcodec_open2(context.get(), codec, nullptr);
    if (result < 0)
        throw readError(path_, result);
    return context;
}

bool FormatInput::decodeNext(AVCodecContext* codec, int streamIndex, AVPacket* packet, AVFrame* frame, bool& draining) const
{
    for (;;) {
        int result = avcodec_receive_frame(codec, frame);
        if (result == 0)
            return true;
        if (result == AVERROR_EOF || (result == AVERROR(EAGAIN) && draining))
            return false;
        if (result != AVERROR(EAGAIN))
            throw readError(path_, result);
        result = av_read_frame(context_, packet);
        if (stopRequested())
            throw readError(path_, AVERROR_EXIT);
        if (result < 0) {
            draining = true;
            avcodec_send_packet(codec, nullptr);
            continue;
        }
        if (packet->stream_index == streamIndex) {
            result = avcodec_send_packet(codec, packet);
            if (result < 0 && result != AVERROR(EAGAIN) && result != AVERROR_INVALIDDATA) {
                av_packet_unref(packet);
                throw readError(path_, result);
            }
        }
        av_packet_unref(packet);
    }
}

int FormatInput::selectTrack(TrackKind kind, int ordinal) const
{
    int found = -1;
    for (unsigned i = 0, n = 0; i < context_->nb_streams && found < 0; ++i)
        if (describeStream(stream(int(i))).kind == kind && int(n++) == ordinal)
            found = int(i);
    if (found >= 0)
        for (unsigned i = 0; i < context_->nb_streams; ++i)
            stream(int(i))->discard = int(i) == found ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    return found;
}

double seconds(int64_t timestamp, const AVStream* stream)
{
    return double(timestamp) * stream->time_base.num / stream->time_base.den;
}

int64_t timestamp(double seconds, const AVStream* stream)
{
    return std::llround(seconds * stream->time_base.den / stream->time_base.num);
}

} // namespace vido::media
