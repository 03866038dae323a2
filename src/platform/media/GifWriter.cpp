#include "platform/media/GifWriter.h"

#include "platform/media/MediaError.h"

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

namespace vido::media {

struct GifWriter::State {
    QString path;
    std::stop_token stop;
    QSize size;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFilterGraph* graph = nullptr;
    AVFilterContext* source = nullptr;
    AVFilterContext* sink = nullptr;
    AVFrame* input = av_frame_alloc();
    AVFrame* output = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    AVPacket* held = av_packet_alloc(); // the previous frame, until its length is known
    bool holding = false;

    ~State()
    {
        av_packet_free(&held);
        av_packet_free(&packet);
        av_frame_free(&output);
        av_frame_free(&input);
        avfilter_graph_free(&graph);
        avcodec_free_context(&codec);
        if (format) {
            if (format->pb)
                avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }

    static int interrupted(void* self) { return static_cast<State*>(self)->stop.stop_requested() ? 1 : 0; }

    void check(int result) const
    {
        if (result < 0)
            throw writeError(path, stop.stop_requested() ? AVERROR_EXIT : result);
    }

    void makeGraph()
    {
        graph = avfilter_graph_alloc();
        if (!graph)
            check(AVERROR(ENOMEM));
        const QByteArray arguments = QStringLiteral("video_size=%1x%2:pix_fmt=%3:time_base=1/100:pixel_aspect=1/1")
                                         .arg(size.width())
                                         .arg(size.height())
                                         .arg(int(AV_PIX_FMT_RGBA))
                                         .toLatin1();
        check(avfilter_graph_create_filter(&source, avfilter_get_by_name("buffer"), "in", arguments.constData(),
                                           nullptr, graph));
        check(avfilter_graph_create_filter(&sink, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr,
                                           graph));
        AVFilterInOut* outputs = avfilter_inout_alloc();
        AVFilterInOut* inputs = avfilter_inout_alloc();
        if (!outputs || !inputs) {
            avfilter_inout_free(&outputs);
            avfilter_inout_free(&inputs);
            check(AVERROR(ENOMEM));
        }
        outputs->name = av_strdup("in");
        outputs->filter_ctx = source;
        inputs->name = av_strdup("out");
        inputs->filter_ctx = sink;
        const int parsed = avfilter_graph_parse_ptr(
            graph, "split[a][b];[a]palettegen=stats_mode=single[p];[b][p]paletteuse=new=1", &inputs, &outputs,
            nullptr);
        avfilter_inout_free(&outputs);
        avfilter_inout_free(&inputs);
        check(parsed);
        check(avfilter_graph_config(graph, nullptr));
    }

    void makeOutput()
    {
        const QByteArray name = path.toUtf8();
        check(avformat_alloc_output_context2(&format, nullptr, "gif", name.constData()));
        format->interrupt_callback = {&State::interrupted, this};
        const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_GIF);
        if (!encoder)
            check(AVERROR_ENCODER_NOT_FOUND);
        codec = avcodec_alloc_context3(encoder);
        if (!codec)
            check(AVERROR(ENOMEM));
        codec->width = size.width();
        codec->height = size.height();
        codec->pix_fmt = AV_PIX_FMT_PAL8;
        codec->time_base = {1, 100};
        check(avcodec_open2(codec, encoder, nullptr));
        stream = avformat_new_stream(format, nullptr);
        if (!stream)
            check(AVERROR(ENOMEM));
        check(avcodec_parameters_from_context(stream->codecpar, codec));
        stream->time_base = codec->time_base;
        check(avio_open2(&format->pb, name.constData(), AVIO_FLAG_WRITE, &format->interrupt_callback, nullptr));
        AVDictionary* options = nullptr;
        av_dict_set(&options, "loop", "0", 0);
        const int result = avformat_write_header(format, &options);
        av_dict_free(&options);
        check(result);
    }

    // Packets go out one behind, so each gets the time to the next as its length.
    void queue(AVPacket* next)
    {
        if (holding) {
            held->duration = next->pts - held->pts;
            held->stream_index = stream->index;
            av_packet_rescale_ts(held, codec->time_base, stream->time_base);
            check(av_write_frame(format, held));
            holding = false;
        }
        av_packet_unref(held);
        av_packet_move_ref(held, next);
        holding = true;
    }

    void drainFilter()
    {
        while (true) {
            const int got = av_buffersink_get_frame(sink, output);
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
                return;
            check(got);
            const int sent = avcodec_send_frame(codec, output);
            av_frame_unref(output);
            check(sent);
            drainEncoder();
        }
    }

    void drainEncoder()
    {
        while (true) {
            const int got = avcodec_receive_packet(codec, packet);
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
                return;
            check(got);
            queue(packet);
        }
    }
};

GifWriter::GifWriter(const QString& path, QSize size, std::stop_token stop)
    : state_(std::make_unique<State>())
{
    State& s = *state_;
    s.path = path;
    s.stop = std::move(stop);
    s.size = size;
    if (!s.input || !s.output || !s.packet || !s.held)
        s.check(AVERROR(ENOMEM));
    s.makeGraph();
    s.makeOutput();
}

GifWriter::~GifWriter() = default;

void GifWriter::write(ConstImageView rgba, int64_t centiseconds)
{
    State& s = *state_;
    AVFrame* frame = s.input;
    av_frame_unref(frame);
    frame->format = AV_PIX_FMT_RGBA;
    frame->width = s.size.width();
    frame->height = s.size.height();
    s.check(av_frame_get_buffer(frame, 0));
    for (int y = 0; y < frame->height; ++y) {
        const uint8_t* from = rgba.row(y);
        uint8_t* to = frame->data[0] + std::ptrdiff_t(y) * frame->linesize[0];
        std::memcpy(to, from, size_t(frame->width) * 4);
        for (int x = 0; x < frame->width; ++x)
            to[4 * x + 3] = 255; // the movie's pictures are opaque
    }
    frame->pts = centiseconds;
    s.check(av_buffersrc_add_frame(s.source, frame));
    s.drainFilter();
}

void GifWriter::finish(int64_t endCentiseconds)
{
    State& s = *state_;
    s.check(av_buffersrc_add_frame(s.source, nullptr));
    s.drainFilter();
    s.check(avcodec_send_frame(s.codec, nullptr));
    s.drainEncoder();
    if (s.holding) {
        // The muxer takes the last frame's delay from its option, the others from the times.
        av_opt_set_int(s.format->priv_data, "final_delay", endCentiseconds - s.held->pts, 0);
        av_packet_unref(s.packet);
        s.packet->pts = endCentiseconds;
        s.queue(s.packet);
        s.holding = false; // the end marker itself is no frame
    }
    s.check(av_write_trailer(s.format));
    s.check(avio_closep(&s.format->pb));
}

} // namespace vido::media
