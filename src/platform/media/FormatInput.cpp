#include "platform/media/FormatInput.h"

#include "platform/media/MediaError.h"

#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace vido::media {

namespace {

void freeCodec(AVCodecContext* codec)
{
    avcodec_free_context(&codec);
}

} // namespace

FormatInput::FormatInput(const QString& path, std::stop_token stop)
    : path_(path)
    , stop_(std::move(stop))
{
    context_ = avformat_alloc_context();
    if (!context_)
        throw readError(path, AVERROR(ENOMEM));
    context_->interrupt_callback.callback = &FormatInput::interrupted;
    context_->interrupt_callback.opaque = this;
    const QByteArray name = path.toUtf8();
    int result = avformat_open_input(&context_, name.constData(), nullptr, nullptr);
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

std::unique_ptr<AVCodecContext, void (*)(AVCodecContext*)> FormatInput::openDecoder(int streamIndex, int threads) const
{
    const AVStream* st = stream(streamIndex);
    if (!st)
        throw readError(path_, AVERROR_STREAM_NOT_FOUND);
    const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
    if (!codec)
        throw readError(path_, AVERROR_DECODER_NOT_FOUND);
    std::unique_ptr<AVCodecContext, void (*)(AVCodecContext*)> context(avcodec_alloc_context3(codec), &freeCodec);
    if (!context)
        throw readError(path_, AVERROR(ENOMEM));
    int result = avcodec_parameters_to_context(context.get(), st->codecpar);
    if (result < 0)
        throw readError(path_, result);
    context->pkt_timebase = st->time_base;
    context->thread_count = threads;
    context->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
    result = avcodec_open2(context.get(), codec, nullptr);
    if (result < 0)
        throw readError(path_, result);
    return context;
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
