#include "platform/media/MovieEncoder.h"

#include "platform/media/FormatOutput.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace vido::media {

namespace {

// Blank pictures handed out to compositor threads and taken back when their
// last owner lets go; a picture the encoder still references gets new buffers.
struct PicturePool {
    std::mutex mutex;
    std::vector<FramePtr> free;
    int format = AV_PIX_FMT_NONE;
    QSize size;
};

} // namespace

struct MovieEncoder::State {
    State(const QString& path, const char* container, std::stop_token stop)
        : output(path, container, std::move(stop))
    {
    }

    FormatOutput output;
    CodecPtr video;
    CodecPtr audio;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    std::shared_ptr<PicturePool> pool = std::make_shared<PicturePool>();
    FramePtr scratch; // RGBA conversions and audio frames
    FramePtr audioFrame;
    SwsContext* scaler = nullptr;
    PacketPtr packet{av_packet_alloc()};
    std::vector<float> pendingAudio; // interleaved, less than one codec frame
    int audioFrameSize = 1024;
    int64_t audioPts = 0;
    bool finished = false;

    ~State() { sws_freeContext(scaler); }

    void check(int result) const { output.check(result); }

    void openVideo(const VideoStreamFormat& v, bool globalHeader);
    void openAudio(const AudioStreamFormat& a, bool globalHeader);
    void send(AVCodecContext* codec, AVStream* stream, const AVFrame* frame);
    void encodeAudio(const float* samples, int frames);
};

void MovieEncoder::State::openVideo(const VideoStreamFormat& v, bool globalHeader)
{
    int result = 0;
    video = openVideoEncoder(v, globalHeader, result);
    check(result);
    videoStream = avformat_new_stream(output.context(), nullptr);
    if (!videoStream)
        check(AVERROR(ENOMEM));
    check(avcodec_parameters_from_context(videoStream->codecpar, video.get()));
    videoStream->time_base = video->time_base;
    videoStream->avg_frame_rate = video->framerate;
    if (v.codec == VideoCodec::hevc)
        videoStream->codecpar->codec_tag = MKTAG('h', 'v', 'c', '1');
    pool->format = video->pix_fmt;
    pool->size = v.size;
}

void MovieEncoder::State::openAudio(const AudioStreamFormat& a, bool globalHeader)
{
    int result = 0;
    audio = openAudioEncoder(a, globalHeader, result);
    check(result);
    audioStream = avformat_new_stream(output.context(), nullptr);
    if (!audioStream)
        check(AVERROR(ENOMEM));
    check(avcodec_parameters_from_context(audioStream->codecpar, audio.get()));
    audioStream->time_base = audio->time_base;
    if (audio->frame_size > 0)
        audioFrameSize = audio->frame_size;
    audioFrame.reset(av_frame_alloc());
    if (!audioFrame)
        check(AVERROR(ENOMEM));
}

void MovieEncoder::State::send(AVCodecContext* codec, AVStream* stream, const AVFrame* frame)
{
    check(avcodec_send_frame(codec, frame));
    while (true) {
        const int result = avcodec_receive_packet(codec, packet.get());
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return;
        check(result);
        if (codec == video.get() && packet->duration == 0)
            packet->duration = 1;
        av_packet_rescale_ts(packet.get(), codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        check(av_interleaved_write_frame(output.context(), packet.get()));
    }
}

void MovieEncoder::State::encodeAudio(const float* samples, int frames)
{
    const int channels = audio->ch_layout.nb_channels;
    AVFrame* frame = audioFrame.get();
    av_frame_unref(frame);
    frame->format = audio->sample_fmt;
    frame->sample_rate = audio->sample_rate;
    frame->nb_samples = frames;
    check(av_channel_layout_copy(&frame->ch_layout, &audio->ch_layout));
    check(av_frame_get_buffer(frame, 0));
    switch (audio->sample_fmt) {
    case AV_SAMPLE_FMT_FLTP:
        for (int c = 0; c < channels; ++c) {
            auto* out = reinterpret_cast<float*>(frame->data[c]);
            for (int i = 0; i < frames; ++i)
                out[i] = samples[i * channels + c];
        }
        break;
    case AV_SAMPLE_FMT_S16: {
        auto* out = reinterpret_cast<int16_t*>(frame->data[0]);
        for (int i = 0; i < frames * channels; ++i)
            out[i] = int16_t(std::lrint(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
        break;
    }
    default:
        std::copy_n(samples, size_t(frames) * channels, reinterpret_cast<float*>(frame->data[0]));
        break;
    }
    frame->pts = audioPts;
    audioPts += frames;
    send(audio.get(), audioStream, frame);
}

MovieEncoder::MovieEncoder(const QString& path, const OutputFormat& format, std::stop_token stop)
{
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_ERROR); });
    state_ = std::make_unique<State>(path, format.container.toUtf8().constData(), std::move(stop));
    State& s = *state_;
    const bool globalHeader = s.output.context()->oformat->flags & AVFMT_GLOBALHEADER;
    if (format.video)
        s.openVideo(*format.video, globalHeader);
    if (format.audio)
        s.openAudio(*format.audio, globalHeader);
    if (!s.packet)
        s.check(AVERROR(ENOMEM));
    AVDictionary* options = nullptr;
    if (format.fastStart)
        av_dict_set(&options, "movflags", "+faststart", 0);
    s.output.open(options);
}

MovieEncoder::~MovieEncoder() = default;

bool MovieEncoder::takesPlanarPictures() const
{
    return state_->pool->format == AV_PIX_FMT_YUV420P;
}

std::optional<EncoderPicture> MovieEncoder::makePicture(QSize size)
{
    const std::shared_ptr<PicturePool> pool = state_->pool;
    if (!takesPlanarPictures() || size != pool->size)
        return std::nullopt;
    FramePtr frame;
    {
        std::lock_guard lock(pool->mutex);
        if (!pool->free.empty()) {
            frame = std::move(pool->free.back());
            pool->free.pop_back();
        }
    }
    if (!frame) {
        frame.reset(av_frame_alloc());
        if (!frame)
            return std::nullopt;
        frame->format = pool->format;
        frame->width = size.width();
        frame->height = size.height();
        if (av_frame_get_buffer(frame.get(), 64) < 0)
            return std::nullopt;
    }
    if (av_frame_make_writable(frame.get()) < 0)
        return std::nullopt;
    EncoderPicture picture;
    for (int p = 0; p < 3; ++p) {
        picture.data[p] = frame->data[p];
        picture.stride[p] = frame->linesize[p];
    }
    picture.size = size;
    AVFrame* raw = frame.release();
    picture.owner = std::shared_ptr<AVFrame>(raw, [pool](AVFrame* f) {
        std::lock_guard lock(pool->mutex);
        pool->free.emplace_back(f);
    });
    return picture;
}

void MovieEncoder::writePicture(const EncoderPicture& picture, int64_t index)
{
    State& s = *state_;
    auto* frame = static_cast<AVFrame*>(picture.owner.get());
    if (!s.video || !frame)
        s.check(AVERROR(EINVAL));
    frame->pts = index;
    frame->color_primaries = AVCOL_PRI_BT709;
    frame->color_trc = AVCOL_TRC_BT709;
    frame->colorspace = AVCOL_SPC_BT709;
    frame->color_range = AVCOL_RANGE_MPEG;
    s.send(s.video.get(), s.videoStream, frame);
}

void MovieEncoder::writeRgba(const uint8_t* rgba, std::ptrdiff_t stride, int64_t index)
{
    State& s = *state_;
    if (!s.video)
        s.check(AVERROR(EINVAL));
    const int w = s.video->width;
    const int h = s.video->height;
    if (!s.scaler) {
        s.scaler = sws_getContext(w, h, AV_PIX_FMT_RGBA, w, h, s.video->pix_fmt, SWS_BICUBIC, nullptr, nullptr,
                                  nullptr);
        if (!s.scaler)
            s.check(AVERROR(ENOMEM));
        const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
        sws_setColorspaceDetails(s.scaler, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
    }
    if (!s.scratch) {
        s.scratch.reset(av_frame_alloc());
        if (!s.scratch)
            s.check(AVERROR(ENOMEM));
        s.scratch->format = s.video->pix_fmt;
        s.scratch->width = w;
        s.scratch->height = h;
        s.check(av_frame_get_buffer(s.scratch.get(), 64));
    }
    AVFrame* frame = s.scratch.get();
    s.check(av_frame_make_writable(frame));
    const uint8_t* source[1] = {rgba};
    const int strides[1] = {int(stride)};
    sws_scale(s.scaler, source, strides, 0, h, frame->data, frame->linesize);
    frame->pts = index;
    frame->color_primaries = AVCOL_PRI_BT709;
    frame->color_trc = AVCOL_TRC_BT709;
    frame->colorspace = AVCOL_SPC_BT709;
    frame->color_range = AVCOL_RANGE_MPEG;
    s.send(s.video.get(), s.videoStream, frame);
}

void MovieEncoder::writeAudio(const float* samples, int64_t frames)
{
    State& s = *state_;
    if (!s.audio)
        s.check(AVERROR(EINVAL));
    const int channels = s.audio->ch_layout.nb_channels;
    s.pendingAudio.insert(s.pendingAudio.end(), samples, samples + frames * channels);
    const size_t block = size_t(s.audioFrameSize) * channels;
    size_t used = 0;
    while (s.pendingAudio.size() - used >= block) {
        s.encodeAudio(s.pendingAudio.data() + used, s.audioFrameSize);
        used += block;
    }
    s.pendingAudio.erase(s.pendingAudio.begin(), s.pendingAudio.begin() + std::ptrdiff_t(used));
}

void MovieEncoder::finish()
{
    State& s = *state_;
    if (s.finished)
        return;
    if (s.audio) {
        const int channels = s.audio->ch_layout.nb_channels;
        if (!s.pendingAudio.empty())
            s.encodeAudio(s.pendingAudio.data(), int(s.pendingAudio.size() / channels));
        s.pendingAudio.clear();
        s.send(s.audio.get(), s.audioStream, nullptr);
    }
    if (s.video)
        s.send(s.video.get(), s.videoStream, nullptr);
    s.output.finish();
    s.finished = true;
}

} // namespace vido::media
