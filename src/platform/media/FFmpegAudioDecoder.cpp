#include "platform/media/AudioDecoder.h"

#include "platform/media/AudioFrameShape.h"
#include "platform/media/FormatInput.h"
#include "platform/media/MediaError.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace vido::media {

namespace {

// Decoding a little before the target lets the decoder settle and covers
// packets whose first samples are trimmed.
constexpr double preroll = 0.2;
// Further ahead than this, seeking beats decoding through.
constexpr int64_t decodeAheadLimit = 2 * AudioDecoder::sampleRate;
// Frames further than this (samples) from where the previous one ended are
// placed at their own time rather than appended.
constexpr double jumpTolerance = 1.0;

class FFmpegAudioDecoder final : public AudioDecoder {
public:
    FFmpegAudioDecoder(const QString& path, int ordinal, std::stop_token stop)
        : input_(path, std::move(stop))
    {
        const int found = input_.selectTrack(TrackKind::audio, ordinal);
        if (found < 0)
            throw readError(path,
                QCoreApplication::translate("FFmpegAudioDecoder", "Die Datei enthält keine passende Tonspur."));
        stream_ = input_.stream(found);
        track_ = describeStream(stream_);
        // The encoder's padding after the last sample is no sound of the track.
        if (stream_->duration != AV_NOPTS_VALUE && stream_->duration > 0) {
            const int64_t start = stream_->start_time == AV_NOPTS_VALUE ? 0 : stream_->start_time;
            end_ = std::llround(seconds(start + stream_->duration, stream_) * sampleRate);
        }
        codec_ = input_.openDecoder(found, 1);
        packet_ = av_packet_alloc();
        frame_ = av_frame_alloc();
    }

    ~FFmpegAudioDecoder() override
    {
        swr_free(&resampler_);
        av_frame_free(&frame_);
        av_packet_free(&packet_);
    }

    const TrackInfo& track() const override { return track_; }

    std::vector<float> read(int64_t start, int64_t count) override
    {
        std::vector<float> out(size_t(std::max<int64_t>(count, 0)) * channels, 0.0f);
        if (count <= 0)
            return out;
        if (!positioned_ || start < position_ || start > position_ + int64_t(buffer_.size() / channels) + decodeAheadLimit)
            seek(start);
        int64_t written = 0;
        while (written < count) {
            const int64_t wanted = start + written;
            if (buffer_.empty() && !fill())
                break; // the track ended: the rest stays silent
            if (buffer_.empty())
                continue;
            if (position_ > wanted) { // a gap before the decoded sound
                written = std::min(count, position_ - start);
                continue;
            }
            const int64_t skip = wanted - position_;
            const int64_t available = int64_t(buffer_.size() / channels);
            if (skip >= available) {
                dropFront(available);
                continue;
            }
            dropFront(skip);
            const int64_t take = std::min(count - written, int64_t(buffer_.size() / channels));
            std::copy_n(buffer_.begin(), take * channels, out.begin() + written * channels);
            dropFront(take);
            written += take;
        }
        if (start + count > end_)
            std::fill(out.begin() + std::max<int64_t>(end_ - start, 0) * channels, out.end(), 0.0f);
        return out;
    }

private:
    void dropFront(int64_t frames)
    {
        buffer_.erase(buffer_.begin(), buffer_.begin() + frames * channels);
        position_ += frames;
    }

    void seek(int64_t start)
    {
        const double target = std::max(0.0, double(start) / sampleRate - preroll);
        av_seek_frame(input_.context(), stream_->index, timestamp(target, stream_), AVSEEK_FLAG_BACKWARD);
        // A fresh decoder, not a flushed one: a flushed AAC decoder keeps
        // overlap state, and the file's start would then sound different
        // each time it is sought.
        codec_ = input_.openDecoder(stream_->index, 1);
        swr_free(&resampler_);
        buffer_.clear();
        positioned_ = false;
        overlap_ = 0;
        draining_ = false;
        ended_ = false;
        position_ = start;
    }

    // Decodes one more frame into the buffer; false when nothing more comes.
    bool fill()
    {
        if (ended_)
            return false;
        if (input_.decodeNext(codec_.get(), stream_->index, packet_, frame_, draining_)) {
            append(frame_);
            av_frame_unref(frame_);
            return true;
        }
        flushResampler();
        ended_ = true;
        return !buffer_.empty();
    }

    // Places the frame at its own time: a jump in the stream's times (a gap
    // or an overlap between segments) or a change of the frames' format,
    // rate or channels starts the resampler afresh there, with silence in
    // the gap and the overlapping sound dropped.
    void append(const AVFrame* frame)
    {
        if (frame->nb_samples <= 0)
            return;
        const int64_t pts =
            frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : frame->pts;
        const bool timed = pts != AV_NOPTS_VALUE;
        const double at = timed ? seconds(pts, stream_) * sampleRate : 0.0;
        if (resampler_ && ((timed && std::abs(at - fed_) > jumpTolerance) || !shape_.matches(frame))) {
            flushResampler();
            swr_free(&resampler_);
        }
        if (!resampler_) {
            startResampler(frame);
            const int64_t end = position_ + int64_t(buffer_.size() / channels);
            const int64_t begin = timed ? std::llround(at) : end;
            if (!positioned_) {
                position_ = begin;
                positioned_ = true;
            } else if (begin - end > decodeAheadLimit) {
                // Far ahead (a damaged file's times may claim days) the
                // silence is not held: the few samples the flush left give
                // way, and read() leaves the gap silent.
                buffer_.clear();
                position_ = begin;
            } else if (begin > end) {
                buffer_.resize(buffer_.size() + size_t(begin - end) * channels, 0.0f);
            } else {
                overlap_ = end - begin;
            }
            fed_ = timed ? at : double(begin);
        }
        fed_ += double(frame->nb_samples) * sampleRate / frame->sample_rate;
        const int capacity = swr_get_out_samples(resampler_, frame->nb_samples);
        convert(const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples, capacity);
    }

    void startResampler(const AVFrame* frame)
    {
        if (!shape_.remember(frame))
            throw readError(input_.path(), AVERROR_INVALIDDATA);
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        const bool mono = shape_.layout()->nb_channels == 1;
        int result = swr_alloc_set_opts2(&resampler_, &stereo, AV_SAMPLE_FMT_FLT, sampleRate, shape_.layout(),
                                         AVSampleFormat(frame->format), frame->sample_rate, 0, nullptr);
        // A mono track plays at its own level on both sides (swresample
        // would lower it by 3 dB).
        const double both[2] = {1.0, 1.0};
        if (result >= 0 && mono)
            result = swr_set_matrix(resampler_, both, 1);
        if (result < 0 || (result = swr_init(resampler_)) < 0)
            throw readError(input_.path(), result);
    }

    void flushResampler()
    {
        if (resampler_)
            convert(nullptr, 0, swr_get_out_samples(resampler_, 0));
    }

    void convert(const uint8_t** input, int samples, int capacity)
    {
        if (capacity <= 0)
            return;
        const size_t old = buffer_.size();
        buffer_.resize(old + size_t(capacity) * channels);
        uint8_t* out = reinterpret_cast<uint8_t*>(&buffer_[old]);
        const int made = swr_convert(resampler_, &out, capacity, input, samples);
        buffer_.resize(old + size_t(std::max(made, 0)) * channels);
        const int64_t dropped = std::min(overlap_, int64_t(std::max(made, 0)));
        const auto from = buffer_.begin() + std::ptrdiff_t(old);
        buffer_.erase(from, from + std::ptrdiff_t(dropped * channels));
        overlap_ -= dropped;
    }

    FormatInput input_;
    AVStream* stream_ = nullptr;
    TrackInfo track_;
    CodecPtr codec_;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    SwrContext* resampler_ = nullptr;
    AudioFrameShape shape_;
    // Interleaved stereo; its first frame is sample `position_`.
    std::vector<float> buffer_;
    int64_t position_ = 0;
    // Where the next frame goes when it follows on (samples, fractional
    // after resampling), and the resampled samples still to drop because
    // they overlap the buffer.
    double fed_ = 0;
    int64_t overlap_ = 0;
    int64_t end_ = std::numeric_limits<int64_t>::max();
    bool positioned_ = false;
    bool draining_ = false;
    bool ended_ = false;
};

} // namespace

std::unique_ptr<AudioDecoder> openAudioDecoder(const QString& path, int ordinal, std::stop_token stop)
{
    return std::make_unique<FFmpegAudioDecoder>(path, ordinal, std::move(stop));
}

} // namespace vido::media
