#include "audio/engine/cache/NativeAudioFileReader.h"

#include "audio/engine/dsp/AudioRenderFailure.h"
#include "base/Cancelled.h"
#include "platform/media/MediaProber.h"

#include <algorithm>
#include <cmath>

namespace vido {

namespace {

// The decoder ends a stopped read with its read error; the caller asked for
// the stop, so it gets Cancelled instead.
template <class F> auto stoppable(const std::stop_token& stop, F&& work)
{
    try {
        return work();
    } catch (...) {
        throwIfStopped(stop);
        throw;
    }
}

} // namespace

std::unique_ptr<NativeAudioFileReader> NativeAudioFileReader::open(const QString& path, int ordinal, std::stop_token stop)
{
    const media::MediaInfo info = stoppable(stop, [&] { return media::FFmpegProber().probe(path, stop); });
    const auto track = info.track(media::TrackKind::audio, ordinal);
    if (ordinal < 0 || !track)
        return nullptr;
    auto decoder = stoppable(stop, [&] { return media::openNativeAudioDecoder(path, ordinal, stop); });
    if (!decoder)
        return nullptr;
    if (decoder->channels() < 1 || !(decoder->sampleRate() > 0))
        throw AudioRenderCache::Failure::unreadable();
    const double frames = track->duration * decoder->sampleRate();
    const int64_t length = std::max<int64_t>(1, std::isfinite(frames) ? std::llround(frames) : 0);
    return std::unique_ptr<NativeAudioFileReader>(
        new NativeAudioFileReader(path, ordinal, std::move(stop), track->start, length, std::move(decoder)));
}

NativeAudioFileReader::NativeAudioFileReader(QString path, int ordinal, std::stop_token stop, double start, int64_t length,
                                             std::unique_ptr<media::NativeAudioDecoder> decoder)
    : path_(std::move(path))
    , ordinal_(ordinal)
    , stop_(std::move(stop))
    , start_(start)
    , length_(length)
    , decoder_(std::move(decoder))
    , channels_(decoder_->channels())
    , rate_(decoder_->sampleRate())
{
}

void NativeAudioFileReader::seek(int64_t frame)
{
    frame = std::clamp<int64_t>(frame, 0, length_);
    if (frame < position_) {
        decoder_ = stoppable(stop_, [&] { return media::openNativeAudioDecoder(path_, ordinal_, stop_); });
        if (!decoder_)
            throw AudioRenderCache::Failure::unreadable();
        hasBlock_ = false;
        ended_ = false;
        decodedTo_ = 0;
    }
    position_ = frame;
}

bool NativeAudioFileReader::nextBlock()
{
    throwIfStopped(stop_);
    if (ended_ || !stoppable(stop_, [&] { return decoder_->next(block_); })) {
        ended_ = true;
        hasBlock_ = false;
        return false;
    }
    if (block_.channels.empty())
        block_.frames = 0;
    // A block without a time follows the one before it.
    blockAt_ = std::isfinite(block_.time) ? std::llround((block_.time - start_) * rate_) : decodedTo_;
    decodedTo_ = blockAt_ + block_.frames;
    hasBlock_ = true;
    return true;
}

int NativeAudioFileReader::read(float* const* out, int frames)
{
    const int count = static_cast<int>(std::clamp<int64_t>(length_ - position_, 0, std::max(frames, 0)));
    int done = 0;
    while (done < count) {
        while (!ended_ && (!hasBlock_ || blockAt_ + block_.frames <= position_))
            nextBlock();
        const int want = count - done;
        if (!hasBlock_ || blockAt_ > position_) {
            // Silence up to the next block, or to the end after the last one.
            const int n = hasBlock_ ? int(std::min<int64_t>(blockAt_ - position_, want)) : want;
            for (int c = 0; c < channels_; ++c)
                std::fill_n(out[c] + done, n, 0.0f);
            done += n;
            position_ += n;
            continue;
        }
        const auto offset = size_t(position_ - blockAt_);
        const int n = int(std::min<int64_t>(blockAt_ + block_.frames - position_, want));
        const int available = int(block_.channels.size());
        for (int c = 0; c < channels_; ++c)
            std::copy_n(block_.channels[size_t(std::min(c, available - 1))].data() + offset, n, out[c] + done);
        delivered_ = true;
        done += n;
        position_ += n;
    }
    return done;
}

void NativeAudioFileReader::install()
{
    AudioFile::setDecoder([](const QString& path) -> std::unique_ptr<AudioFileReader> { return open(path, 0); });
}

} // namespace vido
