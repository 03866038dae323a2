#include "platform/capture/SegmentWriter.h"

#include "platform/media/MediaError.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>

namespace vido {

namespace {

Error writeError(int code)
{
    return Error(QStringLiteral("Die Aufnahme konnte nicht geschrieben werden: %1").arg(media::errorReason(code)));
}

const char* encoderName(CaptureCodec codec)
{
    return codec == CaptureCodec::hevc ? "libx265" : "libx264";
}

AVCodecContext* openVideoEncoder(CaptureCodec codec, QSize size, int fps, bool globalHeader)
{
    const AVCodec* encoder = avcodec_find_encoder_by_name(encoderName(codec));
    if (!encoder)
        return nullptr;
    AVCodecContext* context = avcodec_alloc_context3(encoder);
    context->width = size.width();
    context->height = size.height();
    context->pix_fmt = AV_PIX_FMT_YUV420P;
    context->time_base = AVRational{1, fps};
    context->framerate = AVRational{fps, 1};
    context->gop_size = 2 * fps;
    context->max_b_frames = 0;
    context->color_primaries = AVCOL_PRI_BT709;
    context->color_trc = AVCOL_TRC_BT709;
    context->colorspace = AVCOL_SPC_BT709;
    context->color_range = AVCOL_RANGE_MPEG;
    if (globalHeader)
        context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "preset", "ultrafast", 0);
    // No frame is held back: an idle screen gives one frame a second, and a
    // frame-threaded encoder would keep the first seconds off the disk.
    av_dict_set(&options, "tune", "zerolatency", 0);
    av_dict_set(&options, "crf", "18", 0);
    if (codec == CaptureCodec::hevc)
        av_dict_set(&options, "x265-params", "log-level=error", 0);
    const int result = avcodec_open2(context, encoder, &options);
    av_dict_free(&options);
    if (result < 0)
        avcodec_free_context(&context);
    return context;
}

} // namespace

struct SegmentWriter::State {
    struct Track {
        AVCodecContext* encoder = nullptr;
        AVStream* stream = nullptr;
        AVFrame* frame = nullptr;
        std::vector<float> fifo; // interleaved, not yet encoded
        int64_t encoded = 0; // timeline sample where the next encoder frame starts
        int64_t position = 0; // timeline sample at the end of the fifo
        bool aligned = false;
        double drift = 0; // averaged stamp minus position, in samples
    };

    Options options;
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVStream* videoStream = nullptr;
    AVFrame* yuv = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    SwsContext* bandScaler = nullptr; // the rows that changed, unscaled
    bool converted = false; // `yuv` holds the last frame, unscaled
    int scalerWidth = 0, scalerHeight = 0;
    QRect fitted;
    std::vector<Track> tracks;
    std::deque<AudioChunk> early; // audio before the first frame
    std::optional<uint64_t> origin;
    int64_t lastPts = -1;
    int64_t lastKeyPts = 0;
    bool reportedStart = false;
    bool headerWritten = false;

    // Creates the file and writes its header; only once a first frame is
    // there, so a capture that never ran leaves no file behind.
    int openFile()
    {
        const QByteArray path = options.file.toUtf8();
        int result = avio_open(&format->pb, path.constData(), AVIO_FLAG_WRITE);
        if (result < 0)
            return result;
        // Fragments that stand alone, each flushed to disk as soon as it is whole.
        format->flush_packets = 1;
        AVDictionary* muxOptions = nullptr;
        av_dict_set(&muxOptions, "movflags", "frag_keyframe+empty_moov+default_base_moof", 0);
        result = avformat_write_header(format, &muxOptions);
        av_dict_free(&muxOptions);
        if (result < 0)
            return result;
        headerWritten = true;
        avio_flush(format->pb);
        return 0;
    }

    ~State()
    {
        sws_freeContext(scaler);
        sws_freeContext(bandScaler);
        av_frame_free(&yuv);
        av_packet_free(&packet);
        avcodec_free_context(&video);
        for (Track& track : tracks) {
            av_frame_free(&track.frame);
            avcodec_free_context(&track.encoder);
        }
        if (format) {
            if (format->pb)
                avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }
};

bool SegmentWriter::canEncode(CaptureCodec codec, QSize size)
{
    if (size.width() < 2 || size.height() < 2)
        return false;
    AVCodecContext* context = openVideoEncoder(codec, size, 30, false);
    const bool ok = context != nullptr;
    avcodec_free_context(&context);
    return ok;
}

SegmentWriter::SegmentWriter(const Options& options, Listener listener)
    : state_(std::make_unique<State>()), listener_(std::move(listener))
{
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_ERROR); });
    State& s = *state_;
    s.options = options;
    frameNanoseconds_ = 1'000'000'000ull / uint64_t(std::max(1, options.framesPerSecond));
    int result = avformat_alloc_output_context2(&s.format, nullptr, "mp4", nullptr);
    if (result < 0)
        throw writeError(result);
    const bool globalHeader = s.format->oformat->flags & AVFMT_GLOBALHEADER;

    s.video = openVideoEncoder(options.codec, options.size, options.framesPerSecond, globalHeader);
    if (!s.video)
        throw Error(QStringLiteral("Der Video-Encoder für %1 × %2 konnte nicht geöffnet werden.")
                        .arg(options.size.width())
                        .arg(options.size.height()));
    s.videoStream = avformat_new_stream(s.format, nullptr);
    avcodec_parameters_from_context(s.videoStream->codecpar, s.video);
    s.videoStream->time_base = s.video->time_base;

    const AVCodec* aac = avcodec_find_encoder(AV_CODEC_ID_AAC);
    for (int i = 0; i < options.audioTracks; ++i) {
        State::Track track;
        track.encoder = avcodec_alloc_context3(aac);
        track.encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
        track.encoder->sample_rate = sampleRate;
        track.encoder->bit_rate = 160000;
        track.encoder->time_base = AVRational{1, sampleRate};
        av_channel_layout_default(&track.encoder->ch_layout, channels);
        if (globalHeader)
            track.encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if ((result = avcodec_open2(track.encoder, aac, nullptr)) < 0) {
            avcodec_free_context(&track.encoder);
            throw writeError(result);
        }
        // The encoder's priming samples come first, and the fragments (which
        // carry no edit list) play them from the picture's start: the sound
        // taken there begins after them, so it plays with its picture.
        track.encoded = track.position = track.encoder->initial_padding;
        track.stream = avformat_new_stream(s.format, nullptr);
        avcodec_parameters_from_context(track.stream->codecpar, track.encoder);
        track.stream->time_base = track.encoder->time_base;
        track.frame = av_frame_alloc();
        track.frame->format = AV_SAMPLE_FMT_FLTP;
        track.frame->sample_rate = sampleRate;
        track.frame->nb_samples = track.encoder->frame_size;
        av_channel_layout_copy(&track.frame->ch_layout, &track.encoder->ch_layout);
        av_frame_get_buffer(track.frame, 0);
        s.tracks.push_back(std::move(track));
    }

    s.yuv = av_frame_alloc();
    s.yuv->format = AV_PIX_FMT_YUV420P;
    s.yuv->width = options.size.width();
    s.yuv->height = options.size.height();
    av_frame_get_buffer(s.yuv, 0);
    s.packet = av_packet_alloc();

    thread_ = std::thread([this] { run(); });
}

SegmentWriter::~SegmentWriter()
{
    {
        std::lock_guard lock(mutex_);
        discarded_ = !finishing_;
    }
    finish();
}

void SegmentWriter::pushVideo(std::shared_ptr<CapturedFrame> frame)
{
    lastStamp_ = std::max(lastStamp_.load(), frame->stamp);
    {
        std::lock_guard lock(mutex_);
        if (finishing_)
            return;
        if (video_.size() >= 3) {
            ++dropped_;
            // Its changed rows are lost with it: the next one is converted whole.
            wholeNext_ = true;
            return;
        }
        if (std::exchange(wholeNext_, false))
            frame->changedRows.reset();
        video_.push_back(std::move(frame));
    }
    wake_.notify_one();
}

void SegmentWriter::pushAudio(int track, std::vector<float> samples, uint64_t stamp)
{
    {
        std::lock_guard lock(mutex_);
        if (finishing_)
            return;
        audio_.push_back(AudioChunk{track, std::move(samples), stamp});
    }
    wake_.notify_one();
}

std::optional<uint64_t> SegmentWriter::videoEnd() const
{
    const uint64_t last = lastStamp_.load();
    return last ? std::optional<uint64_t>(last + frameNanoseconds_) : std::nullopt;
}

bool SegmentWriter::finish()
{
    {
        std::lock_guard lock(mutex_);
        finishing_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable())
        thread_.join();
    return !failed_.load();
}

namespace {

// Writes every packet the encoder has ready; negative on a mux or write error.
int drain(AVFormatContext* format, AVCodecContext* encoder, AVStream* stream, AVPacket* packet)
{
    for (;;) {
        int result = avcodec_receive_packet(encoder, packet);
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return 0;
        if (result < 0)
            return result;
        if (packet->duration <= 0 && encoder->codec_type == AVMEDIA_TYPE_VIDEO)
            packet->duration = 1; // the last frame shows until the stop
        av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
        packet->stream_index = stream->index;
        // Each track's packets arrive in order; the fragments need no
        // interleaving, and waiting for it would keep them off the disk.
        result = av_write_frame(format, packet);
        av_packet_unref(packet);
        if (result < 0)
            return result;
    }
}

} // namespace

void SegmentWriter::run()
{
    State& s = *state_;
    const int fps = s.options.framesPerSecond;
    auto failWith = [&](const Error& error) {
        if (!failed_.exchange(true) && listener_.failed)
            listener_.failed(error);
    };
    auto fail = [&](int code) { failWith(writeError(code)); };

    auto encodeVideo = [&](const CapturedFrame& frame, bool last) -> int {
        if (!s.headerWritten) {
            if (const int opened = s.openFile(); opened < 0)
                return opened;
        }
        if (!s.origin)
            s.origin = frame.stamp;
        const double seconds = double(int64_t(frame.stamp - *s.origin)) / 1e9;
        int64_t pts = std::max<int64_t>(0, std::llround(seconds * fps));
        if (pts <= s.lastPts) {
            if (!last) {
                s.converted = false; // its changed rows are not in `yuv`
                return 0; // two captures in one frame slot: the first one stands
            }
            pts = s.lastPts + 1;
        }
        if (av_frame_make_writable(s.yuv) < 0)
            return AVERROR(ENOMEM);
        if (!s.scaler || frame.width != s.scalerWidth || frame.height != s.scalerHeight) {
            // Fit the picture into the movie, keeping its aspect ratio.
            const int W = s.options.size.width(), H = s.options.size.height();
            const double scale = std::min(double(W) / frame.width, double(H) / frame.height);
            const int w = std::clamp(int(std::lround(frame.width * scale / 2)) * 2, 2, W);
            const int h = std::clamp(int(std::lround(frame.height * scale / 2)) * 2, 2, H);
            s.fitted = QRect(((W - w) / 2) & ~1, ((H - h) / 2) & ~1, w, h);
            sws_freeContext(s.scaler);
            s.scaler = sws_getContext(frame.width, frame.height, AV_PIX_FMT_BGRA, w, h, AV_PIX_FMT_YUV420P,
                                      SWS_BILINEAR, nullptr, nullptr, nullptr);
            if (!s.scaler)
                return AVERROR(EINVAL);
            sws_setColorspaceDetails(s.scaler, sws_getCoefficients(SWS_CS_DEFAULT), 1, sws_getCoefficients(SWS_CS_ITU709), 0,
                                     0, 1 << 16, 1 << 16);
            s.scalerWidth = frame.width;
            s.scalerHeight = frame.height;
            s.converted = false;
        }
        if (s.fitted.size() != s.options.size) {
            for (int y = 0; y < s.yuv->height; ++y)
                std::fill_n(s.yuv->data[0] + y * s.yuv->linesize[0], s.yuv->width, uint8_t(16));
            for (int p = 1; p < 3; ++p)
                for (int y = 0; y < s.yuv->height / 2; ++y)
                    std::fill_n(s.yuv->data[p] + y * s.yuv->linesize[p], s.yuv->width / 2, uint8_t(128));
        }
        // Unscaled, only the rows that changed since the last converted
        // frame are converted again (the converted picture stays in `yuv`).
        const bool unscaled = s.fitted.size() == QSize(frame.width, frame.height) && s.fitted.size() == s.options.size;
        int top = 0, bottom = frame.height;
        if (unscaled && frame.changedRows && s.converted) {
            top = std::clamp(frame.changedRows->first & ~1, 0, frame.height);
            bottom = std::clamp((frame.changedRows->second + 1) & ~1, top, frame.height);
        }
        if (top == 0 && bottom == frame.height) {
            const int x = s.fitted.x(), y = s.fitted.y();
            uint8_t* planes[3] = {s.yuv->data[0] + y * s.yuv->linesize[0] + x,
                                  s.yuv->data[1] + y / 2 * s.yuv->linesize[1] + x / 2,
                                  s.yuv->data[2] + y / 2 * s.yuv->linesize[2] + x / 2};
            const uint8_t* source[1] = {frame.pixels.data()};
            const int sourceStride[1] = {frame.stride};
            sws_scale(s.scaler, source, sourceStride, 0, frame.height, planes, s.yuv->linesize);
        } else if (bottom > top) {
            const int rows = bottom - top;
            s.bandScaler = sws_getCachedContext(s.bandScaler, frame.width, rows, AV_PIX_FMT_BGRA, frame.width, rows,
                                                AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
            if (!s.bandScaler)
                return AVERROR(EINVAL);
            sws_setColorspaceDetails(s.bandScaler, sws_getCoefficients(SWS_CS_DEFAULT), 1, sws_getCoefficients(SWS_CS_ITU709),
                                     0, 0, 1 << 16, 1 << 16);
            uint8_t* planes[3] = {s.yuv->data[0] + top * s.yuv->linesize[0], s.yuv->data[1] + top / 2 * s.yuv->linesize[1],
                                  s.yuv->data[2] + top / 2 * s.yuv->linesize[2]};
            const uint8_t* source[1] = {frame.pixels.data() + size_t(top) * size_t(frame.stride)};
            const int sourceStride[1] = {frame.stride};
            sws_scale(s.bandScaler, source, sourceStride, 0, rows, planes, s.yuv->linesize);
        }
        s.converted = unscaled;
        s.yuv->pts = pts;
        // Keyframes at least once a second, also while the screen is idle.
        const bool key = s.lastPts < 0 || pts - s.lastKeyPts >= fps;
        s.yuv->pict_type = key ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
        if (key)
            s.lastKeyPts = pts;
        s.lastPts = pts;
        int result = avcodec_send_frame(s.video, s.yuv);
        if (result < 0)
            return result;
        if ((result = drain(s.format, s.video, s.videoStream, s.packet)) < 0)
            return result;
        // The take records from its first frame on. Its fragment reaches the
        // disk with the next keyframe, at most a second later: only then is
        // the frame's duration known.
        if (!std::exchange(s.reportedStart, true) && listener_.started)
            listener_.started(*s.origin);
        return 0;
    };

    auto encodeAudio = [&](State::Track& track, bool flush) -> int {
        const int size = track.encoder->frame_size;
        size_t offset = 0;
        while (track.fifo.size() - offset >= size_t(size) * channels || (flush && track.fifo.size() > offset)) {
            const size_t available = (track.fifo.size() - offset) / channels;
            const int count = int(std::min<size_t>(available, size_t(size)));
            if (av_frame_make_writable(track.frame) < 0)
                return AVERROR(ENOMEM);
            auto* left = reinterpret_cast<float*>(track.frame->data[0]);
            auto* right = reinterpret_cast<float*>(track.frame->data[1]);
            for (int i = 0; i < size; ++i) {
                const bool real = i < count;
                left[i] = real ? track.fifo[offset + size_t(i) * 2] : 0.f;
                right[i] = real ? track.fifo[offset + size_t(i) * 2 + 1] : 0.f;
            }
            offset += size_t(count) * channels;
            track.frame->pts = track.encoded;
            track.encoded += size;
            int result = avcodec_send_frame(track.encoder, track.frame);
            if (result < 0)
                return result;
            if ((result = drain(s.format, track.encoder, track.stream, s.packet)) < 0)
                return result;
        }
        track.fifo.erase(track.fifo.begin(), track.fifo.begin() + ptrdiff_t(offset));
        return 0;
    };

    auto placeAudio = [&](AudioChunk& chunk) -> int {
        if (chunk.track < 0 || size_t(chunk.track) >= s.tracks.size())
            return 0;
        State::Track& track = s.tracks[size_t(chunk.track)];
        std::vector<float>& samples = chunk.samples;
        const int64_t expected = std::llround(double(int64_t(chunk.stamp - *s.origin)) * sampleRate / 1e9);
        // The first fragment is placed by its stamp; later ones follow by
        // sample count, and drift beyond 10 ms (averaged, so the jitter of
        // single stamps does not count) is closed with silence or by
        // leaving samples out.
        int64_t deviation = expected - track.position;
        if (track.aligned) {
            track.drift = 0.9 * track.drift + 0.1 * double(deviation);
            if (std::abs(track.drift) <= sampleRate / 100) {
                deviation = 0;
            } else {
                deviation = std::llround(track.drift);
                track.drift = 0;
            }
        }
        if (deviation > 0) {
            track.fifo.insert(track.fifo.end(), size_t(deviation) * channels, 0.f);
            track.position += deviation;
        } else if (deviation < 0) {
            const size_t drop = std::min(samples.size(), size_t(-deviation) * channels);
            samples.erase(samples.begin(), samples.begin() + ptrdiff_t(drop));
        }
        if (samples.empty())
            return 0;
        track.aligned = true;
        track.fifo.insert(track.fifo.end(), samples.begin(), samples.end());
        track.position += int64_t(samples.size() / channels);
        return encodeAudio(track, false);
    };

    for (;;) {
        std::deque<std::shared_ptr<CapturedFrame>> frames;
        std::deque<AudioChunk> chunks;
        bool finishing = false;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return finishing_ || !video_.empty() || !audio_.empty(); });
            frames.swap(video_);
            chunks.swap(audio_);
            finishing = finishing_;
        }
        if (failed_)
            break;
        int result = 0;
        for (size_t i = 0; i < frames.size() && result >= 0; ++i)
            result = encodeVideo(*frames[i], finishing && i + 1 == frames.size());
        frames.clear(); // back to the pool before the next grab
        for (AudioChunk& chunk : chunks)
            s.early.push_back(std::move(chunk));
        if (s.origin) {
            while (!s.early.empty() && result >= 0) {
                result = placeAudio(s.early.front());
                s.early.pop_front();
            }
        }
        if (result < 0) {
            fail(result);
            break;
        }
        if (finishing)
            break;
    }
    if (failed_)
        return;
    if (!s.headerWritten) {
        // Ended before its first frame: no file, and nothing to report
        // while the stream that owns the writer is still being built.
        if (!discarded_)
            failWith(Error(QStringLiteral("Die Aufnahme endete vor ihrem ersten Bild.")));
        return;
    }

    int result = 0;
    for (State::Track& track : s.tracks) {
        if (result >= 0)
            result = encodeAudio(track, true);
        if (result >= 0 && (result = avcodec_send_frame(track.encoder, nullptr)) >= 0)
            result = drain(s.format, track.encoder, track.stream, s.packet);
    }
    if (result >= 0 && (result = avcodec_send_frame(s.video, nullptr)) >= 0)
        result = drain(s.format, s.video, s.videoStream, s.packet);
    if (result >= 0)
        result = av_write_trailer(s.format);
    if (result >= 0)
        result = avio_closep(&s.format->pb);
    if (result < 0)
        fail(result);
}

} // namespace vido
