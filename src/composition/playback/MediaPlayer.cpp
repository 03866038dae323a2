#include "composition/playback/MediaPlayer.h"

#include "base/Background.h"
#include "base/Cancelled.h"
#include "base/Error.h"
#include "composition/AudioReader.h"
#include "composition/PreviewPlan.h"
#include "composition/VideoReader.h"
#include "composition/playback/SoundFeed.h"
#include "platform/audio/AudioOutput.h"
#include "render/raster/QImageConversion.h"

#include <QPointer>
#include <cmath>

namespace vido {

namespace {

// Frames wanted ahead of the clock (0.2 s at 60 fps) absorb a slow frame;
// only a few are composed at once, oldest first, each with every image
// thread, so the next frame due is ready soonest.
constexpr int lookahead = 12;
constexpr int composing = 4;
constexpr double prerollLimit = 0.1; // seconds play waits at most for its first frame
constexpr int tickMilliseconds = 4; // polls the clock well within a 60 Hz frame

QString reasonOf(const std::exception& error)
{
    return errorMessage(error);
}

// A reader of `from` draws the pictures of `to` alike: the same video edits
// from the same files, at the same frame rate.
bool sameVideo(const MediaAsset& from, const MediaAsset& to)
{
    const auto rate = [](const MediaAsset& asset) {
        const auto video = asset.movie.track(media::TrackKind::video);
        return video ? video->nominalFrameRate : 0;
    };
    if (rate(from) != rate(to))
        return false;
    const Composition a = from.asComposition();
    const Composition b = to.asComposition();
    const QList<const CompositionTrack*> aTracks = a.tracks(media::TrackKind::video);
    const QList<const CompositionTrack*> bTracks = b.tracks(media::TrackKind::video);
    return std::equal(aTracks.begin(), aTracks.end(), bTracks.begin(), bTracks.end(),
                      [](const CompositionTrack* x, const CompositionTrack* y) { return *x == *y; });
}

} // namespace

// What one item plays from, opened off the main thread.
struct MediaPlayer::Media {
    std::shared_ptr<VideoReader> video; // none for a sound file
    std::shared_ptr<AudioReader> sound; // none without an audio track
    double duration = 0;
};

MediaPlayer::MediaPlayer(bool sound)
{
    if (sound)
        audio_ = AudioOutput::open();
    pool_.setMaxThreadCount(poolThreadCount(std::max(2, QThread::idealThreadCount())));
    ticker_.setTimerType(Qt::PreciseTimer);
    ticker_.setInterval(tickMilliseconds);
    connect(&ticker_, &QTimer::timeout, this, &MediaPlayer::tick);
}

MediaPlayer::~MediaPlayer()
{
    stopClock();
    pool_.clear();
    pool_.waitForDone();
}

void MediaPlayer::replaceCurrentItem(std::shared_ptr<PlayerItem> item)
{
    stopClock();
    rate_ = 0;
    nextGeneration();
    finishSeeks(false);
    pendingSeek_.reset();
    shownKey_ = -1;
    anchor_ = 0;
    // A refresh's new item mostly shows the same pictures: its decoders, and
    // the frames they hold around the playhead, spare the next seek.
    std::shared_ptr<VideoReader> video;
    if (media_ && media_->video && item_ && item && sameVideo(item_->asset(), item->asset()))
        video = media_->video;
    media_.reset();
    stage_ = {};
    if (item_)
        disconnect(item_.get(), nullptr, this, nullptr);
    item_ = std::move(item);
    emit currentItemChanged();
    if (!item_)
        return;
    connect(item_.get(), &PlayerItem::compositionChanged, this, [this] {
        // The new composition draws every frame anew.
        nextGeneration();
        shownKey_ = -1;
        if (rate_ == 0 && media_)
            startSeek(anchor_);
    });
    connect(item_.get(), &PlayerItem::audioMixChanged, this, &MediaPlayer::reopenSound);
    const MediaAsset asset = item_->asset();
    const std::shared_ptr<const AudioMixProcessor> mix = item_->audioMix();
    const bool withSound = audio_ != nullptr;
    const QPointer<PlayerItem> opening(item_.get());
    auto failure = std::make_shared<QString>();
    inBackground(
        [asset, mix, withSound, failure, video]() -> std::shared_ptr<Media> {
            try {
                auto media = std::make_shared<Media>();
                const MediaTimeRange whole{MediaTime::zero(), asset.duration()};
                // A sound file has no pictures: its frames are empty and only pace the clock.
                if (video)
                    media->video = video;
                else if (!asset.asComposition().tracks(media::TrackKind::video).isEmpty())
                    media->video = std::make_shared<VideoReader>(EditorVideo::RenderPlan{asset, whole, {}, nullptr});
                media->duration = whole.duration.seconds();
                if (withSound && !asset.asComposition().tracks(media::TrackKind::audio).isEmpty())
                    media->sound = std::make_shared<AudioReader>(EditorVideo::RenderPlan{asset, whole, {}, nullptr},
                                                                 AudioReader::Options{.realTime = true, .mix = mix});
                return media;
            } catch (const std::exception& error) {
                *failure = reasonOf(error);
                return nullptr;
            }
        },
        this, [this, opening, failure](const std::shared_ptr<Media>& media) {
            if (!opening || opening != item_.get())
                return;
            if (!media) {
                item_->setStatus(PlayerItem::Status::failed, *failure);
                finishSeeks(false);
                return;
            }
            opened(media, opening);
        });
}

void MediaPlayer::opened(const std::shared_ptr<Media>& media, PlayerItem* item)
{
    media_ = media;
    item->setStatus(PlayerItem::Status::readyToPlay);
    // The first frame shows at once; a seek asked for meanwhile finishes with it.
    startSeek(std::exchange(pendingSeek_, std::nullopt).value_or(0));
}

double MediaPlayer::duration() const { return media_ ? media_->duration : 0; }

int64_t MediaPlayer::lastFrame() const
{
    return std::max<int64_t>(0, int64_t(std::ceil(duration() / frameSeconds() - 1e-9)) - 1);
}

void MediaPlayer::reopenSound()
{
    if (!media_ || !media_->sound)
        return;
    const double at = currentTime();
    const bool running = rate_ != 0 && !prerolling_;
    if (running)
        stopClock();
    try {
        const MediaAsset& asset = item_->asset();
        media_->sound = std::make_shared<AudioReader>(
            EditorVideo::RenderPlan{asset, {MediaTime::zero(), asset.duration()}, {}, nullptr},
            AudioReader::Options{.realTime = true, .mix = item_->audioMix()});
    } catch (const std::exception& error) {
        setRate(0);
        item_->setStatus(PlayerItem::Status::failed, reasonOf(error));
        return;
    }
    if (running) {
        anchor_ = at;
        startClock(false);
    }
}

double MediaPlayer::frameSeconds() const
{
    const auto composition = item_ ? item_->videoComposition() : nullptr;
    if (composition)
        return composition->frameDuration.seconds();
    return media_ && media_->video ? media_->video->frameDuration().seconds() : 1.0 / 30;
}

QSize MediaPlayer::composeSize() const
{
    const auto composition = item_ ? item_->videoComposition() : nullptr;
    return composition ? EditorVideo::stageSize(composition->renderSize, surface_) : QSize();
}

std::shared_ptr<const VideoComposition> MediaPlayer::stageComposition()
{
    const auto composition = item_ ? item_->videoComposition() : nullptr;
    if (!composition)
        return nullptr;
    const QSize size = composeSize();
    if (size == composition->renderSize)
        return composition;
    if (stage_.from != composition || stage_.size != size)
        stage_ = {composition, size, EditorVideo::atStageSize(*composition, size)};
    return stage_.composition;
}

void MediaPlayer::setSurfaceSize(QSize pixels)
{
    if (pixels == surface_)
        return;
    surface_ = pixels;
    nextGeneration();
    shownKey_ = -1;
    if (rate_ == 0 && media_)
        startSeek(anchor_);
}

double MediaPlayer::currentTime() const
{
    if (rate_ == 0 || !media_ || prerolling_)
        return anchor_;
    if (soundClock_)
        return std::min(feed_->itemSecondsAt(audio_->heardSeconds()), duration());
    return std::min(anchor_ + steady_.nsecsElapsed() / 1e9 * rate_, duration());
}

double MediaPlayer::madeTime() const
{
    if (rate_ == 0 || !media_ || prerolling_ || !soundClock_)
        return currentTime();
    return std::min(feed_->madeSeconds(), duration());
}

void MediaPlayer::setRate(float rate)
{
    rate = std::max(rate, 0.0f); // items do not play backwards
    if (rate_ != 0 && rate != 0 && media_) {
        // Playing on at another rate (speed ramps change it every tick): the
        // sound keeps flowing and its clock counts the change once it is
        // heard; the steady clock goes on from here.
        if (!soundClock_) {
            anchor_ = currentTime();
            steady_.start();
        }
        rate_ = rate;
        if (feed_)
            feed_->setRate(rate_);
        return;
    }
    anchor_ = currentTime();
    stopClock();
    rate_ = rate;
    if (rate_ != 0 && media_)
        startClock(true);
}

void MediaPlayer::startClock(bool waitForFrame)
{
    ticker_.start();
    if (!waitForFrame) {
        prerolled();
        return;
    }
    // Starting play, the clock waits for the first frame after the anchor (a
    // little at most), so play does not begin with frames that are late
    // before they are asked for.
    prerolling_ = true;
    preroll_.start();
}

void MediaPlayer::prerolled()
{
    prerolling_ = false;
    soundClock_ = audio_ && media_->sound;
    if (soundClock_) {
        feed_ = std::make_shared<SoundFeed>(media_->sound, anchor_, rate_);
        audio_->start([feed = feed_](float* out, int64_t frames) { (*feed)(out, frames); });
    }
    steady_.start();
}

void MediaPlayer::stopClock()
{
    ticker_.stop();
    prerolling_ = false;
    if (audio_)
        audio_->stop();
    feed_.reset();
    soundClock_ = false;
}

void MediaPlayer::seek(double seconds, std::function<void(bool)> done)
{
    finishSeeks(false);
    if (done)
        seekDone_.append(std::move(done));
    if (!item_) {
        finishSeeks(false);
        return;
    }
    if (!media_) {
        pendingSeek_ = seconds;
        anchor_ = std::max(seconds, 0.0);
        return;
    }
    startSeek(seconds);
}

void MediaPlayer::startSeek(double seconds)
{
    const double target = std::clamp(seconds, 0.0, duration());
    const bool running = rate_ != 0;
    stopClock();
    anchor_ = target;
    nextGeneration();
    // At the end (and past the last frame's start) the last frame shows.
    const int64_t last = lastFrame();
    const int64_t key = std::min(int64_t(std::floor(target / frameSeconds() + 1e-9)), last);
    seekKey_ = key;
    render(key, key == last ? last * frameSeconds() : target);
    if (running)
        startClock(true);
}

void MediaPlayer::finishSeeks(bool finished)
{
    seekKey_.reset();
    for (const auto& done : std::exchange(seekDone_, {}))
        QTimer::singleShot(0, this, [done, finished] { done(finished); });
}

bool MediaPlayer::canStep(int) const { return item_ != nullptr; }

void MediaPlayer::step(int frames)
{
    if (!item_)
        return;
    setRate(0);
    const double length = frameSeconds();
    const int64_t shown = std::min(int64_t(std::floor(anchor_ / length + 1e-9)), lastFrame());
    seek(std::clamp<int64_t>(shown + frames, 0, lastFrame()) * length);
}

void MediaPlayer::render(int64_t key, double seconds)
{
    if (!media_ || requested_.count(key))
        return;
    requested_.insert(key);
    if (seekKey_ == key)
        compose(key, seconds); // a seek does not wait for frames still being composed
    else
        waiting_[key] = seconds;
    composeWaiting();
}

void MediaPlayer::nextGeneration()
{
    *currentGeneration_ = ++generation_;
    ready_.clear();
    requested_.clear();
    waiting_.clear();
}

void MediaPlayer::composeWaiting()
{
    while (running_ < composing && !waiting_.empty()) {
        const auto [key, seconds] = *waiting_.begin();
        waiting_.erase(waiting_.begin());
        compose(key, seconds);
    }
}

void MediaPlayer::compose(int64_t key, double seconds)
{
    ++running_;
    const std::shared_ptr<Media> media = media_;
    const auto composition = stageComposition();
    const QSize size = composeSize();
    const uint64_t generation = generation_;
    const QPointer<MediaPlayer> self(this);
    pool_.start([self, media, composition, size, generation, key, seconds, current = currentGeneration_] {
        std::optional<QImage> image;
        std::optional<QString> reason;
        try {
            // A frame of an earlier seek or composition is not composed at all.
            if (*current != generation)
                throw Cancelled();
            const MediaTime t = MediaTime::fromSeconds(seconds);
            if (!media->video) {
                image = QImage();
            } else {
                ComposedFrame frame =
                    composition ? media->video->composeAt(t, *composition, size) : media->video->frameAt(t);
                image = intoNativeQImage(std::move(frame.rgba));
            }
        } catch (const Cancelled&) {
        } catch (const std::exception& error) {
            reason = reasonOf(error);
        }
        QMetaObject::invokeMethod(self, [self, generation, key, image, reason] {
            if (!self)
                return;
            --self->running_;
            if (image)
                self->frameReady(generation, key, *image);
            else if (reason)
                self->failed(generation, *reason);
            self->composeWaiting();
        }, Qt::QueuedConnection);
    });
}

void MediaPlayer::frameReady(uint64_t generation, int64_t key, QImage image)
{
    if (generation != generation_)
        return;
    if (seekKey_ == key) {
        // The exact frame of a seek is shown at once, playing or not.
        shownKey_ = key;
        image_ = std::move(image);
        ++statistics_.shown;
        // Finished before anyone hears of the frame: a seek started from
        // there must not be finished with this one.
        finishSeeks(true);
        emit imageChanged();
        notifyObservers();
        return;
    }
    if (key <= shownKey_) {
        ++statistics_.dropped; // came too late
        return;
    }
    ready_[key] = std::move(image);
}

void MediaPlayer::failed(uint64_t generation, const QString& reason)
{
    if (generation != generation_ || !item_)
        return;
    setRate(0);
    finishSeeks(false);
    item_->setStatus(PlayerItem::Status::failed, reason);
}

void MediaPlayer::tick()
{
    if (!media_ || rate_ == 0)
        return;
    const double t = currentTime();
    const double length = frameSeconds();
    const int64_t due = int64_t(std::floor(t / length + 1e-9));
    const int64_t last = lastFrame();
    if (prerolling_) {
        if (due < last && !ready_.count(due + 1) && preroll_.nsecsElapsed() < prerollLimit * 1e9) {
            requestAhead(due, last);
            return;
        }
        prerolled();
    }
    // The newest frame that is due; older ones were too late. It is shown
    // before new frames are requested: waking the render threads can keep
    // this thread from running for a while.
    auto shown = ready_.upper_bound(due);
    if (shown != ready_.begin()) {
        --shown;
        if (shown->first > shownKey_) {
            statistics_.dropped += std::distance(ready_.begin(), shown);
            shownKey_ = shown->first;
            image_ = shown->second;
            ++statistics_.shown;
            emit imageChanged();
        }
        ready_.erase(ready_.begin(), std::next(shown));
    }
    requestAhead(due, last);
    for (auto it = requested_.begin(); it != requested_.end() && *it < due;)
        it = requested_.erase(it);
    // Frames already due before their turn came are never composed.
    for (auto it = waiting_.begin(); it != waiting_.end() && it->first < due; it = waiting_.erase(it))
        ++statistics_.dropped;
    if (t >= duration()) {
        anchor_ = duration();
        stopClock();
        rate_ = 0;
        notifyObservers();
        emit itemDidPlayToEnd(item_.get());
        return;
    }
    if (!sinceNotified_.isValid() || sinceNotified_.nsecsElapsed() >= observerInterval_ * 1e9)
        notifyObservers();
}

void MediaPlayer::requestAhead(int64_t due, int64_t last)
{
    const double length = frameSeconds();
    for (int64_t k = due + 1; k <= std::min(due + lookahead, last); ++k)
        render(k, k * length);
}

void MediaPlayer::notifyObservers()
{
    sinceNotified_.start();
    const double t = currentTime();
    for (const auto& [token, observer] : std::map(observers_))
        observer(t);
}

int MediaPlayer::addPeriodicTimeObserver(double interval, TimeObserver observer)
{
    observerInterval_ = observers_.empty() ? interval : std::min(observerInterval_, interval);
    const int token = nextObserver_++;
    observers_[token] = std::move(observer);
    return token;
}

void MediaPlayer::removeTimeObserver(int token) { observers_.erase(token); }

} // namespace vido

#include "moc_MediaPlayer.cpp"
