#include "platform/media/NativeAudioDecoder.h"

#include "platform/media/AudioFrameShape.h"
#include "platform/media/FormatInput.h"
#include "platform/media/MediaError.h"

#include <cmath>
#include <limits>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

namespace vido::media {

namespace {

class FFmpegNativeAudioDecoder final : public NativeAudioDecoder {
public:
    FFmpegNativeAudioDecoder(int found, std::unique_ptr<FormatInput> input)
        : input_(std::move(input))
        , stream_(input_->stream(found))
        , codec_(input_->openDecoder(found, 1))
    {
        packet_ = av_packet_alloc();
        frame_ = av_frame_alloc();
    }

    ~FFmpegNativeAudioDecoder() override
    {
        swr_free(&converter_);
        av_frame_free(&frame_);
        av_packet_free(&packet_);
    }

    int channels() const override { return codec_->ch_layout.nb_channels; }
    double sampleRate() const override { return codec_->sample_rate; }

    bool next(Block& block) override
    {
        if (!input_->decodeNext(codec_.get(), stream_->index, packet_, frame_, draining_))
            return false;
        take(block);
        av_frame_unref(frame_);
        return true;
    }

private:
    void take(Block& block)
    {
        const int count = frame_->ch_layout.nb_channels;
        const int frames = frame_->nb_samples;
        const int64_t pts = frame_->best_effort_timestamp != AV_NOPTS_VALUE ? frame_->best_effort_timestamp : frame_->pts;
        block.time = pts == AV_NOPTS_VALUE ? std::numeric_limits<double>::quiet_NaN() : seconds(pts, stream_);
        block.frames = frames;
        block.channels.resize(size_t(count));
        for (auto& channel : block.channels)
            channel.resize(size_t(frames));
        if (frame_->format == AV_SAMPLE_FMT_FLTP) {
            for (int c = 0; c < count; ++c) {
                const auto* data = reinterpret_cast<const float*>(frame_->extended_data[c]);
                std::copy_n(data, frames, block.channels[size_t(c)].data());
            }
            return;
        }
        // Other sample formats become planar float; rate and layout stay.
        // A frame of another shape than the last gets a converter of its own.
        if (!converter_ || !shape_.matches(frame_)) {
            swr_free(&converter_);
            if (!shape_.remember(frame_))
                throw readError(input_->path(), AVERROR_INVALIDDATA);
            const int result = swr_alloc_set_opts2(&converter_, shape_.layout(), AV_SAMPLE_FMT_FLTP, frame_->sample_rate,
                                                   shape_.layout(), AVSampleFormat(frame_->format), frame_->sample_rate,
                                                   0, nullptr);
            if (result < 0 || swr_init(converter_) < 0)
                throw readError(input_->path(), result < 0 ? result : AVERROR(EINVAL));
        }
        std::vector<uint8_t*> out(static_cast<size_t>(count));
        for (int c = 0; c < count; ++c)
            out[size_t(c)] = reinterpret_cast<uint8_t*>(block.channels[size_t(c)].data());
        const int made = swr_convert(converter_, out.data(), frames, const_cast<const uint8_t**>(frame_->extended_data), frames);
        block.frames = std::max(made, 0);
    }

    std::unique_ptr<FormatInput> input_;
    AVStream* stream_;
    CodecPtr codec_;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    SwrContext* converter_ = nullptr;
    AudioFrameShape shape_;
    bool draining_ = false;
};

} // namespace

std::unique_ptr<NativeAudioDecoder> openNativeAudioDecoder(const QString& path, int ordinal, std::stop_token stop)
{
    auto input = std::make_unique<FormatInput>(path, std::move(stop));
    const int found = ordinal < 0 ? -1 : input->selectTrack(TrackKind::audio, ordinal);
    if (found < 0)
        return nullptr;
    return std::make_unique<FFmpegNativeAudioDecoder>(found, std::move(input));
}

} // namespace vido::media
