#include "platform/media/EncoderSettings.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/cpu.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <string>

namespace vido::media {

namespace {

const char* encoderName(VideoCodec codec)
{
    switch (codec) {
    case VideoCodec::hevc:
        return "libx265";
    case VideoCodec::prores:
        return "prores_ks";
    case VideoCodec::h264:
        break;
    }
    return "libx264";
}

const char* encoderName(AudioCodec codec)
{
    switch (codec) {
    case AudioCodec::pcm16:
        return "pcm_s16le";
    case AudioCodec::pcmFloat:
        return "pcm_f32le";
    case AudioCodec::aac:
        break;
    }
    return "aac";
}

// Left alone, FFmpeg's own encoders (ProRes among them) run on one thread.
void useAllCores(AVCodecContext* codec)
{
    codec->thread_count = 0; // one per core
    codec->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
}

// An allocated context for the named encoder; null with `error` set.
CodecPtr allocate(const char* name, const AVCodec*& codec, int& error)
{
    codec = avcodec_find_encoder_by_name(name);
    if (!codec) {
        error = AVERROR_ENCODER_NOT_FOUND;
        return {};
    }
    CodecPtr context(avcodec_alloc_context3(codec));
    if (!context)
        error = AVERROR(ENOMEM);
    return context;
}

CodecPtr open(CodecPtr context, const AVCodec* codec, AVDictionary* options, int& error)
{
    error = avcodec_open2(context.get(), codec, &options);
    av_dict_free(&options);
    if (error < 0)
        context.reset();
    return context;
}

// At the medium preset x264 gives its lookahead one thread per six frame
// threads. On zooming pictures the lookahead then holds the frame threads
// back and cores idle; one per three frame threads (x264's own choice for
// the faster presets) encodes at the same quality and bit rate in less time.
// x264 runs 1.5 frame threads per core; each lookahead slice keeps at least
// 128 rows, the bound x264 sets itself.
std::string lookaheadThreadsOption(int height)
{
    const int frameThreads = av_cpu_count() * 3 / 2;
    return "lookahead-threads=" + std::to_string(std::clamp(frameThreads / 3, 1, std::max(height / 128, 1)));
}

} // namespace

CodecPtr openVideoEncoder(const VideoStreamFormat& format, bool globalHeader, int& error)
{
    const AVCodec* codec = nullptr;
    CodecPtr video = allocate(encoderName(format.codec), codec, error);
    if (!video)
        return video;
    video->width = format.size.width();
    video->height = format.size.height();
    video->time_base = {1, format.timeScale > 0 ? format.timeScale : format.frameRate};
    video->framerate = {format.frameRate, 1};
    video->gop_size = 2 * format.frameRate;
    video->color_primaries = AVCOL_PRI_BT709;
    video->color_trc = AVCOL_TRC_BT709;
    video->colorspace = AVCOL_SPC_BT709;
    video->color_range = AVCOL_RANGE_MPEG;
    video->sample_aspect_ratio = {1, 1};
    if (globalHeader)
        video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* options = nullptr;
    if (format.codec == VideoCodec::prores) {
        video->pix_fmt = AV_PIX_FMT_YUV422P10LE;
        av_dict_set(&options, "profile", "standard", 0);
    } else {
        video->pix_fmt = AV_PIX_FMT_YUV420P;
        const bool hevc = format.codec == VideoCodec::hevc;
        if (format.live) {
            // No frame is held back: an idle screen gives one frame a second,
            // and a frame-threaded encoder would keep the first seconds off the disk.
            video->max_b_frames = 0;
            av_dict_set(&options, "preset", "ultrafast", 0);
            av_dict_set(&options, "tune", "zerolatency", 0);
            av_dict_set(&options, "crf", "18", 0);
        } else {
            video->bit_rate = format.bitRate;
            av_dict_set(&options, "preset", format.fast ? "veryfast" : hevc ? "fast" : "medium", 0);
            if (!hevc)
                av_dict_set(&options, "x264-params", lookaheadThreadsOption(format.size.height()).c_str(), 0);
        }
        if (hevc)
            av_dict_set(&options, "x265-params", "log-level=error", 0);
    }
    if (!format.live)
        useAllCores(video.get());
    return open(std::move(video), codec, options, error);
}

CodecPtr openAudioEncoder(const AudioStreamFormat& format, bool globalHeader, int& error)
{
    const AVCodec* codec = nullptr;
    CodecPtr audio = allocate(encoderName(format.codec), codec, error);
    if (!audio)
        return audio;
    audio->sample_rate = format.sampleRate;
    av_channel_layout_default(&audio->ch_layout, format.channels);
    audio->sample_fmt = format.codec == AudioCodec::aac     ? AV_SAMPLE_FMT_FLTP
                        : format.codec == AudioCodec::pcm16 ? AV_SAMPLE_FMT_S16
                                                            : AV_SAMPLE_FMT_FLT;
    audio->time_base = {1, format.sampleRate};
    useAllCores(audio.get());
    if (format.codec == AudioCodec::aac)
        audio->bit_rate = format.bitRate;
    if (globalHeader)
        audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    return open(std::move(audio), codec, nullptr, error);
}

} // namespace vido::media
