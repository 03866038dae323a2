#include "platform/media/GifWriter.h"

#include "platform/media/FFmpegPointers.h"
#include "platform/media/FormatOutput.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

namespace vido::media {

namespace {

// One thread's palette graph. A frame's palette is its own, so the graph
// keeps nothing from frame to frame and each frame comes out as it goes in.
class PaletteGraph {
public:
    // An FFmpeg error code, or 0 with the reduced frame in `reduced`.
    int reduce(AVFrame* rgba, AVFrame* reduced)
    {
        if (!graph_)
            if (const int made = make(rgba->width, rgba->height); made < 0) {
                graph_.reset();
                return made;
            }
        int result = av_buffersrc_add_frame(source_, rgba);
        if (result >= 0)
            result = av_buffersink_get_frame(sink_, reduced);
        if (result == AVERROR(EAGAIN)) {
            // Held back after all: the end lets it out, the next frame gets a new graph.
            result = av_buffersrc_add_frame(source_, nullptr);
            if (result >= 0)
                result = av_buffersink_get_frame(sink_, reduced);
            graph_.reset();
        }
        if (result < 0)
            graph_.reset();
        return std::min(result, 0);
    }

private:
    struct GraphFree {
        void operator()(AVFilterGraph* graph) const { avfilter_graph_free(&graph); }
    };

    int make(int width, int height)
    {
        graph_.reset(avfilter_graph_alloc());
        if (!graph_)
            return AVERROR(ENOMEM);
        const QByteArray arguments = QStringLiteral("video_size=%1x%2:pix_fmt=%3:time_base=1/100:pixel_aspect=1/1")
                                         .arg(width)
                                         .arg(height)
                                         .arg(int(AV_PIX_FMT_RGBA))
                                         .toLatin1();
        int result = avfilter_graph_create_filter(&source_, avfilter_get_by_name("buffer"), "in",
                                                  arguments.constData(), nullptr, graph_.get());
        if (result >= 0)
            result = avfilter_graph_create_filter(&sink_, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr,
                                                  graph_.get());
        if (result < 0)
            return result;
        AVFilterInOut* outputs = avfilter_inout_alloc();
        AVFilterInOut* inputs = avfilter_inout_alloc();
        if (outputs && inputs) {
            outputs->name = av_strdup("in");
            outputs->filter_ctx = source_;
            inputs->name = av_strdup("out");
            inputs->filter_ctx = sink_;
            result = avfilter_graph_parse_ptr(graph_.get(),
                                              "split[a][b];[a]palettegen=stats_mode=single[p];[b][p]paletteuse=new=1",
                                              &inputs, &outputs, nullptr);
        } else {
            result = AVERROR(ENOMEM);
        }
        avfilter_inout_free(&outputs);
        avfilter_inout_free(&inputs);
        return result < 0 ? result : avfilter_graph_config(graph_.get(), nullptr);
    }

    std::unique_ptr<AVFilterGraph, GraphFree> graph_;
    AVFilterContext* source_ = nullptr;
    AVFilterContext* sink_ = nullptr;
};

} // namespace

struct GifWriter::State {
    State(const QString& path, QSize size, std::stop_token stop)
        : output(path, "gif", std::move(stop))
        , size(size)
    {
    }

    FormatOutput output;
    QSize size;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVPacket* held = av_packet_alloc(); // the previous frame, until its length is known
    bool holding = false;

    // Frames being reduced: handed out in order, written in order.
    std::mutex mutex;
    std::condition_variable work;
    std::condition_variable reducedOne;
    std::deque<std::pair<int64_t, FramePtr>> waiting;
    std::map<int64_t, FramePtr> reduced;
    int64_t submitted = 0;
    int64_t written = 0;
    int failure = 0;
    bool stopping = false;
    std::vector<std::thread> workers;

    ~State()
    {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        work.notify_all();
        for (std::thread& worker : workers)
            worker.join();
        av_packet_free(&held);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
    }

    void check(int result) const { output.check(result); }

    void reduceWaitingFrames()
    {
        PaletteGraph graph;
        std::unique_lock lock(mutex);
        while (true) {
            work.wait(lock, [this] { return stopping || !waiting.empty(); });
            if (stopping)
                return;
            auto [index, frame] = std::move(waiting.front());
            waiting.pop_front();
            lock.unlock();
            FramePtr result(av_frame_alloc());
            const int code = result ? graph.reduce(frame.get(), result.get()) : AVERROR(ENOMEM);
            frame.reset();
            lock.lock();
            if (code < 0)
                failure = failure ? failure : code;
            else
                reduced.emplace(index, std::move(result));
            reducedOne.notify_all();
        }
    }

    void submit(FramePtr frame)
    {
        {
            const std::lock_guard lock(mutex);
            waiting.emplace_back(submitted++, std::move(frame));
        }
        work.notify_one();
    }

    // Encodes the reduced frames next in line until at most `pending` are unwritten.
    void writeReduced(int64_t pending)
    {
        while (true) {
            FramePtr next;
            {
                std::unique_lock lock(mutex);
                reducedOne.wait(lock, [&] {
                    return failure || reduced.contains(written) || submitted - written <= pending;
                });
                check(failure);
                const auto found = reduced.find(written);
                if (found == reduced.end())
                    return;
                next = std::move(found->second);
                reduced.erase(found);
                ++written;
            }
            check(avcodec_send_frame(codec, next.get()));
            drainEncoder();
        }
    }

    void makeOutput()
    {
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
        stream = avformat_new_stream(output.context(), nullptr);
        if (!stream)
            check(AVERROR(ENOMEM));
        check(avcodec_parameters_from_context(stream->codecpar, codec));
        stream->time_base = codec->time_base;
        AVDictionary* options = nullptr;
        av_dict_set(&options, "loop", "0", 0);
        output.open(options);
    }

    // Packets go out one behind, so each gets the time to the next as its length.
    void queue(AVPacket* next)
    {
        if (holding) {
            held->duration = next->pts - held->pts;
            held->stream_index = stream->index;
            av_packet_rescale_ts(held, codec->time_base, stream->time_base);
            check(av_write_frame(output.context(), held));
            holding = false;
        }
        av_packet_unref(held);
        av_packet_move_ref(held, next);
        holding = true;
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

GifWriter::GifWriter(const QString& path, QSize size, std::stop_token stop, int threads)
    : state_(std::make_unique<State>(path, size, std::move(stop)))
{
    State& s = *state_;
    if (!s.packet || !s.held)
        s.check(AVERROR(ENOMEM));
    s.makeOutput();
    const int count = threads > 0 ? threads : int(std::max(1u, std::thread::hardware_concurrency()));
    for (int i = 0; i < count; ++i)
        s.workers.emplace_back([&s] { s.reduceWaitingFrames(); });
}

GifWriter::~GifWriter() = default;

void GifWriter::write(ConstImageView rgba, int64_t centiseconds)
{
    State& s = *state_;
    FramePtr owned(av_frame_alloc());
    AVFrame* frame = owned.get();
    if (!frame)
        s.check(AVERROR(ENOMEM));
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
    s.submit(std::move(owned));
    // A few frames per thread in flight keep every thread busy and memory bounded.
    s.writeReduced(2 * int64_t(s.workers.size()));
}

void GifWriter::finish(int64_t endCentiseconds)
{
    State& s = *state_;
    s.writeReduced(0);
    s.check(avcodec_send_frame(s.codec, nullptr));
    s.drainEncoder();
    if (s.holding) {
        // The muxer takes the last frame's delay from its option, the others from the times.
        av_opt_set_int(s.output.context()->priv_data, "final_delay", endCentiseconds - s.held->pts, 0);
        av_packet_unref(s.packet);
        s.packet->pts = endCentiseconds;
        s.queue(s.packet);
        s.holding = false; // the end marker itself is no frame
    }
    s.output.finish();
}

} // namespace vido::media
