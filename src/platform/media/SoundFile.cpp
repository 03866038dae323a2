#include "platform/media/SoundFile.h"

#include "platform/media/MediaError.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace vido::media {

namespace {

// FFmpeg reads the bytes from memory, so Qt resources need no file on disk.
struct MemoryInput {
    QByteArray bytes;
    qsizetype position = 0;

    static int read(void* self, uint8_t* buffer, int size)
    {
        auto* in = static_cast<MemoryInput*>(self);
        const int count = int(std::min<qsizetype>(size, in->bytes.size() - in->position));
        if (count <= 0)
            return AVERROR_EOF;
        std::memcpy(buffer, in->bytes.constData() + in->position, size_t(count));
        in->position += count;
        return count;
    }

    static int64_t seek(void* self, int64_t offset, int whence)
    {
        auto* in = static_cast<MemoryInput*>(self);
        if (whence == AVSEEK_SIZE)
            return in->bytes.size();
        const int64_t base = (whence & ~AVSEEK_FORCE) == SEEK_CUR ? in->position
                             : (whence & ~AVSEEK_FORCE) == SEEK_END ? in->bytes.size()
                                                                   : 0;
        const int64_t to = base + offset;
        if (to < 0 || to > in->bytes.size())
            return AVERROR(EINVAL);
        in->position = to;
        return to;
    }
};

struct Demuxer {
    AVFormatContext* format = nullptr;
    AVIOContext* io = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();

    ~Demuxer()
    {
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        if (io)
            av_freep(&io->buffer);
        avio_context_free(&io);
    }
};

float sampleAt(const AVFrame* frame, int index)
{
    const auto format = AVSampleFormat(frame->format);
    const int stride = av_sample_fmt_is_planar(format) ? 1 : frame->ch_layout.nb_channels;
    const uint8_t* data = frame->data[0];
    const int at = index * stride;
    switch (av_get_packed_sample_fmt(format)) {
    case AV_SAMPLE_FMT_FLT:
        return reinterpret_cast<const float*>(data)[at];
    case AV_SAMPLE_FMT_DBL:
        return float(reinterpret_cast<const double*>(data)[at]);
    case AV_SAMPLE_FMT_S16:
        return reinterpret_cast<const int16_t*>(data)[at] / 32768.0f;
    case AV_SAMPLE_FMT_S32:
        return float(reinterpret_cast<const int32_t*>(data)[at] / 2147483648.0);
    case AV_SAMPLE_FMT_U8:
        return (data[at] - 128) / 128.0f;
    default:
        return 0;
    }
}

} // namespace

SoundSamples readSound(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw readError(path, AVERROR(ENOENT));
    MemoryInput input{file.readAll()};
    Demuxer d;
    constexpr int bufferSize = 4096;
    auto* buffer = static_cast<uint8_t*>(av_malloc(bufferSize));
    d.io = buffer ? avio_alloc_context(buffer, bufferSize, 0, &input, &MemoryInput::read, nullptr, &MemoryInput::seek)
                  : nullptr;
    d.format = avformat_alloc_context();
    if (!d.io || !d.format || !d.frame || !d.packet) {
        av_free(d.io ? nullptr : buffer);
        throw readError(path, AVERROR(ENOMEM));
    }
    d.format->pb = d.io;
    int result = avformat_open_input(&d.format, nullptr, nullptr, nullptr);
    if (result >= 0)
        result = avformat_find_stream_info(d.format, nullptr);
    if (result < 0)
        throw readError(path, result);
    const int stream = av_find_best_stream(d.format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (stream < 0)
        throw readError(path, AVERROR_STREAM_NOT_FOUND);
    const AVCodecParameters* parameters = d.format->streams[stream]->codecpar;
    const AVCodec* decoder = avcodec_find_decoder(parameters->codec_id);
    if (!decoder)
        throw readError(path, AVERROR_DECODER_NOT_FOUND);
    d.codec = avcodec_alloc_context3(decoder);
    if (!d.codec)
        throw readError(path, AVERROR(ENOMEM));
    result = avcodec_parameters_to_context(d.codec, parameters);
    if (result >= 0)
        result = avcodec_open2(d.codec, decoder, nullptr);
    if (result < 0)
        throw readError(path, result);

    SoundSamples sound;
    sound.sampleRate = parameters->sample_rate;
    sound.channels = parameters->ch_layout.nb_channels;
    const auto format = av_get_packed_sample_fmt(d.codec->sample_fmt);
    sound.floatSamples = format == AV_SAMPLE_FMT_FLT || format == AV_SAMPLE_FMT_DBL;
    auto drain = [&] {
        while (avcodec_receive_frame(d.codec, d.frame) >= 0) {
            for (int i = 0; i < d.frame->nb_samples; ++i)
                sound.firstChannel.push_back(sampleAt(d.frame, i));
            av_frame_unref(d.frame);
        }
    };
    while ((result = av_read_frame(d.format, d.packet)) >= 0) {
        if (d.packet->stream_index == stream)
            avcodec_send_packet(d.codec, d.packet);
        av_packet_unref(d.packet);
        drain();
    }
    if (result != AVERROR_EOF)
        throw readError(path, result);
    avcodec_send_packet(d.codec, nullptr);
    drain();
    return sound;
}

} // namespace vido::media
