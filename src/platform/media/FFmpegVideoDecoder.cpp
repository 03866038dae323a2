#include "platform/media/VideoDecoder.h"

#include "base/TimeTolerance.h"
#include "platform/media/DecoderFramePool.h"
#include "platform/media/FFmpegPointers.h"
#include "platform/media/FormatInput.h"
#include "platform/media/FrameConverter.h"
#include "platform/media/MediaError.h"

#include <QCoreApplication>
#include <deque>
#include <limits>
#include <list>
#include <optional>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
}

namespace vido::media {

namespace {

constexpr double never = std::numeric_limits<double>::infinity();

// Decoding runs ahead by one frame: a frame is the answer for t only once
// the frame after it is known to lie beyond t. Only answers are converted
// to RGBA; frames passed over on the way to a target are not.
class FFmpegVideoDecoder final : public VideoDecoder {
public:
    FFmpegVideoDecoder(const QString& path, int ordinal, VideoDecoderOptions options, std::stop_token stop)
        : input_(path, std::move(stop))
        , cacheLimit_(std::max(1, options.cachedFrames))
        , fitInside_(options.fitInside)
    {
        const int found = input_.selectTrack(TrackKind::video, ordinal);
        if (found < 0)
            throw readError(path,
                QCoreApplication::translate("FFmpegVideoDecoder", "Die Datei enthält keine abspielbare Videospur."));
        stream_ = input_.stream(found);
        track_ = describeStream(stream_);
        track_.start = stream_->start_time == AV_NOPTS_VALUE ? 0 : seconds(stream_->start_time, stream_);
        // Other streams are not read at all.
        codec_ = input_.openDecoder(found, options.threads, &pictures_);
        packet_.reset(av_packet_alloc());
        held_.reset(av_frame_alloc());
        next_.reset(av_frame_alloc());
    }

    const TrackInfo& track() const override { return track_; }

    bool opaque() const override
    {
        const AVPixFmtDescriptor* format = av_pix_fmt_desc_get(AVPixelFormat(stream_->codecpar->format));
        return format && !(format->flags & AV_PIX_FMT_FLAG_ALPHA);
    }

    DecodedFrame frame(double t, double tolerance) override
    {
        if (const Cached* hit = lookup(t))
            return {hit->time, hit->image};
        if (auto recent = fromRecent(t))
            return *recent;
        if (!hasHeld_ || t < heldTime_ || keyFrameAfterHeld(t))
            seek(t);
        return advanceTo(t, tolerance);
    }

private:
    struct Cached {
        double time;
        double next;
        bool first;
        std::shared_ptr<const Image> image;
    };

    const Cached* lookup(double t)
    {
        for (auto it = cache_.begin(); it != cache_.end(); ++it) {
            if ((t + timeTolerance >= it->time || it->first) && t + timeTolerance < it->next) {
                cache_.splice(cache_.begin(), cache_, it);
                return &cache_.front();
            }
        }
        return nullptr;
    }

    // Requests from several threads arrive a little out of order: a target
    // just behind the decoder is answered from the frames decoded last
    // instead of by a seek back to the key frame.
    std::optional<DecodedFrame> fromRecent(double t)
    {
        for (size_t i = 0; i + 1 < recent_.size(); ++i) {
            if (recent_[i].time <= t + timeTolerance && recent_[i + 1].time > t + timeTolerance) {
                Cached entry{recent_[i].time, recent_[i + 1].time, false, convert(recent_[i].frame.get())};
                remember(entry);
                return DecodedFrame{entry.time, entry.image};
            }
        }
        return std::nullopt;
    }

    void remember(const Cached& entry)
    {
        cache_.push_front(entry);
        if (int(cache_.size()) > cacheLimit_)
            cache_.pop_back();
    }

    // A key frame between the held frame and t makes a seek cheaper than
    // decoding everything in between.
    bool keyFrameAfterHeld(double t) const
    {
        const int entry = av_index_search_timestamp(stream_, timestamp(t, stream_), AVSEEK_FLAG_BACKWARD);
        if (entry < 0)
            return t - heldTime_ > 5.0;
        const AVIndexEntry* key = avformat_index_get_entry(stream_, entry);
        return key && seconds(key->timestamp, stream_) > heldTime_ + 1e-6;
    }

    void seek(double t)
    {
        // A key frame's presentation time can lie after the time the
        // demuxer seeks by (B-frames): step back until the first decoded
        // frame is not after t, or the track's start is reached.
        double target = t;
        for (int attempt = 0;; ++attempt) {
            const int result = av_seek_frame(input_.context(), stream_->index, timestamp(target, stream_),
                                             AVSEEK_FLAG_BACKWARD);
            if (result < 0 && target > track_.start)
                av_seek_frame(input_.context(), stream_->index, timestamp(track_.start, stream_), AVSEEK_FLAG_BACKWARD);
            avcodec_flush_buffers(codec_.get());
            recent_.clear();
            draining_ = false;
            hasHeld_ = false;
            firstAfterSeek_ = target <= track_.start;
            if (!decode(held_.get()))
                return;
            hasHeld_ = true;
            heldTime_ = recent_.back().time;
            if (heldTime_ <= t + timeTolerance || target <= track_.start || attempt >= 6)
                return;
            target = std::max(track_.start, t - double(1 << attempt));
        }
    }

    DecodedFrame advanceTo(double t, double tolerance)
    {
        if (!hasHeld_)
            throw readError(input_.path(),
                QCoreApplication::translate("FFmpegVideoDecoder", "Die Videospur enthält kein lesbares Bild."));
        for (;;) {
            if (tolerance > 0 && heldTime_ <= t + timeTolerance && heldTime_ >= t - tolerance)
                return {heldTime_, convertHeld()};
            if (!decode(next_.get()))
                return answer(never);
            const double nextTime = recent_.back().time;
            if (nextTime > t + timeTolerance)
                return answer(nextTime);
            // Passed over: the next one becomes the held frame.
            std::swap(held_, next_);
            heldTime_ = nextTime;
            firstAfterSeek_ = false;
        }
    }

    // The held frame is the answer; whatever was decoded after it is held next.
    DecodedFrame answer(double next)
    {
        Cached entry{heldTime_, next, firstAfterSeek_, convertHeld()};
        remember(entry);
        if (next == never) {
            hasHeld_ = false;
        } else {
            std::swap(held_, next_);
            heldTime_ = next;
            firstAfterSeek_ = false;
        }
        return {entry.time, entry.image};
    }

    std::shared_ptr<const Image> convertHeld() { return convert(held_.get()); }

    std::shared_ptr<const Image> convert(const AVFrame* frame)
    {
        Image image = converter_.convert(frame, track_.rotation, codedSize(frame));
        if (image.isNull())
            throw readError(input_.path(),
                QCoreApplication::translate("FFmpegVideoDecoder", "Ein Bild der Videospur ließ sich nicht umwandeln."));
        return std::make_shared<const Image>(std::move(image));
    }

    // The size to convert to before turning upright: empty keeps the frame's.
    QSize codedSize(const AVFrame* frame) const
    {
        if (fitInside_.isEmpty())
            return {};
        const bool turned = track_.rotation % 180 != 0;
        const QSize upright = turned ? QSize(frame->height, frame->width) : QSize(frame->width, frame->height);
        if (upright.width() <= fitInside_.width() && upright.height() <= fitInside_.height())
            return {};
        const QSize fitted = upright.scaled(fitInside_, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
        return turned ? fitted.transposed() : fitted;
    }

    double timeOf(const AVFrame* frame)
    {
        int64_t pts = frame->best_effort_timestamp;
        if (pts == AV_NOPTS_VALUE)
            pts = frame->pts;
        if (pts == AV_NOPTS_VALUE)
            return lastTime_ = lastTime_ + 1.0 / 60;
        return lastTime_ = seconds(pts, stream_);
    }

    // The next frame in presentation order; false at the end of the track
    // (a cut-off file simply ends early).
    bool decode(AVFrame* frame)
    {
        for (;;) {
            int result = avcodec_receive_frame(codec_.get(), frame);
            if (result == 0) {
                recent_.push_back({timeOf(frame), FramePtr(av_frame_clone(frame))});
                if (recent_.size() > recentLimit)
                    recent_.pop_front();
                return true;
            }
            if (result == AVERROR_EOF)
                return false;
            // A damaged picture (a cut-off file's last one) is passed over.
            if (result == AVERROR_INVALIDDATA)
                continue;
            if (result != AVERROR(EAGAIN))
                throw readError(input_.path(), result);
            if (draining_)
                return false;
            result = av_read_frame(input_.context(), packet_.get());
            if (input_.stopRequested())
                throw readError(input_.path(), AVERROR_EXIT);
            if (result < 0) {
                draining_ = true;
                avcodec_send_packet(codec_.get(), nullptr);
                continue;
            }
            if (packet_->stream_index == stream_->index) {
                result = avcodec_send_packet(codec_.get(), packet_.get());
                // A damaged packet is skipped; the decoder conceals it.
                if (result < 0 && result != AVERROR(EAGAIN) && result != AVERROR_INVALIDDATA) {
                    av_packet_unref(packet_.get());
                    throw readError(input_.path(), result);
                }
            }
            av_packet_unref(packet_.get());
        }
    }

    FormatInput input_;
    AVStream* stream_ = nullptr;
    TrackInfo track_;
    DecoderFramePool pictures_; // outlives the codec
    CodecPtr codec_;
    PacketPtr packet_;
    FramePtr held_;
    FramePtr next_;
    bool hasHeld_ = false;
    bool firstAfterSeek_ = false;
    bool draining_ = false;
    double heldTime_ = 0;
    double lastTime_ = 0;
    FrameConverter converter_;
    std::list<Cached> cache_;
    int cacheLimit_;
    QSize fitInside_;
    struct Recent {
        double time;
        FramePtr frame;
    };
    static constexpr size_t recentLimit = 16;
    std::deque<Recent> recent_; // the last frames decoded, in order, unconverted
};

} // namespace

std::unique_ptr<VideoDecoder> openVideoDecoder(const QString& path, int ordinal, VideoDecoderOptions options,
                                               std::stop_token stop)
{
    return std::make_unique<FFmpegVideoDecoder>(path, ordinal, options, std::move(stop));
}

} // namespace vido::media
