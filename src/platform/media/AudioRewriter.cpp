#include "platform/media/AudioRewriter.h"

#include "platform/media/AudioFrameShape.h"
#include "platform/media/FormatInput.h"
#include "platform/media/FormatOutput.h"
#include "platform/media/MediaError.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/common.h>
#include <libswresample/swresample.h>
}

namespace vido::media {

namespace {

constexpr int64_t bitRate = 192000;

// How far a track's sound may run past the end of the take's picture.
constexpr int64_t slackSeconds = 1;

// One audio track on its way: decoder, planar float, the gain, the AAC encoder.
struct AudioPath {
    AVStream* in = nullptr;
    AVStream* out = nullptr;
    CodecPtr decoder;
    AVCodecContext* encoder = nullptr;
    SwrContext* converter = nullptr;
    AudioFrameShape shape; // what the converter takes
    AVAudioFifo* fifo = nullptr;
    bool started = false;
    int64_t next = 0; // track time (samples) of the next sample for the encoder
    int64_t end = 0;  // track time just after the last queued sample

    ~AudioPath()
    {
        avcodec_free_context(&encoder);
        swr_free(&converter);
        if (fifo)
            av_audio_fifo_free(fifo);
    }
};

// Failures of the codec work (not of writing the file) say that the format
// cannot be handled.
struct Unavailable {
    const std::function<Error()>& error;
    void operator()(int result) const
    {
        if (result < 0)
            throw error();
    }
};

// The end of the take (AV_TIME_BASE units): where its longest video stream
// ends, or without one where the container says it ends; none when unknown.
std::optional<int64_t> takeEnd(const AVFormatContext* in)
{
    std::optional<int64_t> end;
    for (unsigned i = 0; i < in->nb_streams; ++i) {
        const AVStream* stream = in->streams[i];
        if (stream->codecpar->codec_type != AVMEDIA_TYPE_VIDEO || stream->duration == AV_NOPTS_VALUE)
            continue;
        const int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
        const int64_t streamEnd = av_rescale_q(av_sat_add64(start, stream->duration), stream->time_base, AV_TIME_BASE_Q);
        end = std::max(end.value_or(streamEnd), streamEnd);
    }
    if (!end && in->duration != AV_NOPTS_VALUE)
        end = av_sat_add64(in->start_time == AV_NOPTS_VALUE ? 0 : in->start_time, in->duration);
    return end;
}

} // namespace

void rewriteAudio(const QString& movie, const QString& output, float gain, const std::function<Error()>& unavailable,
                  std::stop_token stop)
{
    FormatInput input(movie, stop);
    FormatOutput out(output, "mp4", stop);
    const Unavailable need{unavailable};
    AVFormatContext* in = input.context();
    std::vector<int> mapped(in->nb_streams, -1);
    std::vector<std::unique_ptr<AudioPath>> audio(in->nb_streams);
    const std::optional<int64_t> end = takeEnd(in);
    const AVCodec* aac = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!aac)
        throw unavailable();
    for (unsigned i = 0; i < in->nb_streams; ++i) {
        AVStream* stream = in->streams[i];
        const AVMediaType type = stream->codecpar->codec_type;
        if (type != AVMEDIA_TYPE_VIDEO && type != AVMEDIA_TYPE_AUDIO)
            continue;
        AVStream* copy = avformat_new_stream(out.context(), nullptr);
        if (!copy)
            throw unavailable();
        mapped[i] = copy->index;
        if (type == AVMEDIA_TYPE_VIDEO) {
            need(avcodec_parameters_copy(copy->codecpar, stream->codecpar));
            copy->codecpar->codec_tag = 0;
            copy->time_base = stream->time_base;
            av_dict_copy(&copy->metadata, stream->metadata, 0);
            // The display matrix and the like travel as stream side data.
            for (int s = 0; s < stream->nb_side_data; ++s) {
                const AVPacketSideData& side = stream->side_data[s];
                uint8_t* data = av_stream_new_side_data(copy, side.type, side.size);
                if (!data)
                    throw unavailable();
                std::memcpy(data, side.data, side.size);
            }
            continue;
        }
        auto path = std::make_unique<AudioPath>();
        path->in = stream;
        path->out = copy;
        path->decoder = input.openDecoder(int(i), 1);
        path->encoder = avcodec_alloc_context3(aac);
        if (!path->encoder)
            throw unavailable();
        AVCodecContext* encoder = path->encoder;
        encoder->sample_rate = path->decoder->sample_rate;
        encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
        encoder->bit_rate = bitRate;
        encoder->time_base = {1, encoder->sample_rate};
        if (path->decoder->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
            av_channel_layout_default(&encoder->ch_layout, path->decoder->ch_layout.nb_channels);
        else
            need(av_channel_layout_copy(&encoder->ch_layout, &path->decoder->ch_layout));
        if (out.context()->oformat->flags & AVFMT_GLOBALHEADER)
            encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        need(avcodec_open2(encoder, aac, nullptr));
        need(avcodec_parameters_from_context(copy->codecpar, encoder));
        copy->time_base = encoder->time_base;
        av_dict_copy(&copy->metadata, stream->metadata, 0);
        path->fifo = av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, encoder->ch_layout.nb_channels, encoder->frame_size);
        if (!path->fifo)
            throw unavailable();
        audio[i] = std::move(path);
    }
    out.open();

    AVPacket* packet = av_packet_alloc();
    AVPacket* encoded = av_packet_alloc();
    AVFrame* decoded = av_frame_alloc();
    AVFrame* chunk = av_frame_alloc();
    // Apart from `chunk`: encoding a gap's silence reuses that one while
    // the converted sound still waits to be queued.
    AVFrame* converted = av_frame_alloc();
    const auto cleanup = [&] {
        av_packet_free(&packet);
        av_packet_free(&encoded);
        av_frame_free(&decoded);
        av_frame_free(&chunk);
        av_frame_free(&converted);
    };
    try {
        const auto drainEncoder = [&](AudioPath& path) {
            for (;;) {
                const int result = avcodec_receive_packet(path.encoder, encoded);
                if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
                    return;
                need(result);
                encoded->stream_index = path.out->index;
                av_packet_rescale_ts(encoded, path.encoder->time_base, path.out->time_base);
                out.check(av_interleaved_write_frame(out.context(), encoded));
            }
        };
        // Hands whole encoder frames (all that is left when `flush`) to the encoder.
        const auto encode = [&](AudioPath& path, bool flush) {
            const int size = path.encoder->frame_size;
            while (av_audio_fifo_size(path.fifo) >= size || (flush && av_audio_fifo_size(path.fifo) > 0)) {
                const int n = std::min(size, av_audio_fifo_size(path.fifo));
                av_frame_unref(chunk);
                chunk->nb_samples = n;
                chunk->format = AV_SAMPLE_FMT_FLTP;
                chunk->sample_rate = path.encoder->sample_rate;
                need(av_channel_layout_copy(&chunk->ch_layout, &path.encoder->ch_layout));
                need(av_frame_get_buffer(chunk, 0));
                av_audio_fifo_read(path.fifo, reinterpret_cast<void**>(chunk->extended_data), n);
                for (int c = 0; c < chunk->ch_layout.nb_channels; ++c) {
                    auto* samples = reinterpret_cast<float*>(chunk->extended_data[c]);
                    for (int i = 0; i < n; ++i)
                        samples[i] *= gain;
                }
                chunk->pts = path.next;
                path.next += n;
                need(avcodec_send_frame(path.encoder, chunk));
                drainEncoder(path);
            }
            if (flush) {
                avcodec_send_frame(path.encoder, nullptr);
                drainEncoder(path);
            }
        };
        // Converts the frame (none: what the converter still holds) into
        // `converted`, as many samples as it makes; returns their count.
        const auto convert = [&](AudioPath& path, const AVFrame* frame) {
            if (!path.converter)
                return 0;
            const int samples = frame ? frame->nb_samples : 0;
            const int capacity = swr_get_out_samples(path.converter, samples);
            need(capacity);
            if (capacity == 0)
                return 0;
            av_frame_unref(converted);
            converted->nb_samples = capacity;
            converted->format = AV_SAMPLE_FMT_FLTP;
            need(av_channel_layout_copy(&converted->ch_layout, &path.encoder->ch_layout));
            need(av_frame_get_buffer(converted, 0));
            const int made = swr_convert(path.converter, converted->extended_data, capacity,
                                         frame ? const_cast<const uint8_t**>(frame->extended_data) : nullptr, samples);
            need(made);
            return made;
        };
        // Queues the converted samples at `at` on the track, so the track
        // keeps its start, its gaps (as silence) and its sync; what overlaps
        // sound already queued is dropped.
        const auto queue = [&](AudioPath& path, int64_t at, int made) {
            if (made <= 0)
                return;
            if (!path.started) {
                path.started = true;
                path.next = path.end = std::max<int64_t>(at, 0);
            }
            // A sample of rounding either way is no gap.
            if (at > path.end + 1) {
                // A time stamp far beyond the take would make hours of
                // silence out of a damaged file: its sound stays as it is.
                const int rate = path.encoder->sample_rate;
                if (end && at > av_sat_add64(av_rescale_q(*end, AV_TIME_BASE_Q, AVRational{1, rate}),
                                             slackSeconds * rate))
                    throw readError(movie, QCoreApplication::translate("AudioRewriter",
                                                                       "Ihr Ton springt über das Ende der Aufnahme hinaus."));
                const int size = path.encoder->frame_size;
                const std::vector<float> zeros(size_t(size), 0.0f);
                const auto channels = size_t(path.encoder->ch_layout.nb_channels);
                std::vector<void*> planes(channels, const_cast<float*>(zeros.data()));
                while (path.end < at) {
                    const int n = int(std::min<int64_t>(size, at - path.end));
                    need(av_audio_fifo_write(path.fifo, planes.data(), n));
                    path.end += n;
                    encode(path, false);
                }
            }
            const int skip = at < path.end - 1 ? int(std::min<int64_t>(made, path.end - at)) : 0;
            std::vector<void*> planes(size_t(converted->ch_layout.nb_channels));
            for (size_t c = 0; c < planes.size(); ++c)
                planes[c] = reinterpret_cast<float*>(converted->extended_data[c]) + skip;
            need(av_audio_fifo_write(path.fifo, planes.data(), made - skip));
            path.end += made - skip;
            encode(path, false);
        };
        // Takes the decoded frame at its own time. A frame of another format,
        // rate or layout than the last gets a converter of its own, after
        // what the old one still held.
        const auto take = [&](AudioPath& path) {
            if (decoded->nb_samples <= 0)
                return;
            if (path.converter && !path.shape.matches(decoded)) {
                queue(path, path.end, convert(path, nullptr));
                swr_free(&path.converter);
            }
            if (!path.converter) {
                if (!path.shape.remember(decoded))
                    throw readError(movie, AVERROR_INVALIDDATA);
                need(swr_alloc_set_opts2(&path.converter, &path.encoder->ch_layout, AV_SAMPLE_FMT_FLTP,
                                         path.encoder->sample_rate, path.shape.layout(),
                                         AVSampleFormat(decoded->format), decoded->sample_rate, 0, nullptr));
                need(swr_init(path.converter));
            }
            const int made = convert(path, decoded);
            int64_t at = path.end;
            if (decoded->best_effort_timestamp != AV_NOPTS_VALUE)
                at = av_rescale_q(decoded->best_effort_timestamp, path.in->time_base,
                                  AVRational{1, path.encoder->sample_rate});
            queue(path, at, made);
        };
        for (;;) {
            const int result = av_read_frame(in, packet);
            if (stop.stop_requested())
                throw readError(movie, AVERROR_EXIT);
            if (result == AVERROR_EOF)
                break;
            if (result < 0)
                throw readError(movie, result);
            const int index = packet->stream_index;
            if (index < 0 || index >= int(mapped.size()) || mapped[size_t(index)] < 0) {
                av_packet_unref(packet);
                continue;
            }
            if (AudioPath* path = audio[size_t(index)].get()) {
                const int sent = avcodec_send_packet(path->decoder.get(), packet);
                av_packet_unref(packet);
                if (sent < 0 && sent != AVERROR_INVALIDDATA)
                    throw readError(movie, sent);
                while (avcodec_receive_frame(path->decoder.get(), decoded) == 0) {
                    take(*path);
                    av_frame_unref(decoded);
                }
                continue;
            }
            AVStream* copy = out.context()->streams[mapped[size_t(index)]];
            av_packet_rescale_ts(packet, in->streams[index]->time_base, copy->time_base);
            packet->stream_index = copy->index;
            packet->pos = -1;
            out.check(av_interleaved_write_frame(out.context(), packet));
        }
        for (auto& path : audio) {
            if (!path)
                continue;
            avcodec_send_packet(path->decoder.get(), nullptr);
            while (avcodec_receive_frame(path->decoder.get(), decoded) == 0) {
                take(*path);
                av_frame_unref(decoded);
            }
            queue(*path, path->end, convert(*path, nullptr));
            encode(*path, true);
        }
        out.finish();
    } catch (...) {
        cleanup();
        throw;
    }
    cleanup();
}

} // namespace vido::media
