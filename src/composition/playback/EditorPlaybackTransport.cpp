#include "composition/playback/EditorPlayback.h"
#include "composition/PreviewPlan.h"
#include "composition/playback/SeekAwaiter.h"

#include <cmath>
#include <utility>

namespace vido {

namespace {

constexpr double observerInterval = 1.0 / 60;
constexpr double rateTolerance = 0.001;
constexpr float shuttleFactor = 2;
constexpr float shuttleLimit = 4;
constexpr double passageLead = 1;
constexpr double silenceLead = 0.35;
constexpr double shortestFinding = 0.12;

} // namespace

double EditorPlayback::itemTime(double seconds) const
{
    if (!previewTiming_)
        return seconds;
    return previewTiming_->outputTime(seconds, true).value_or(seconds);
}

bool EditorPlayback::shows(const CursorTiming& timing, double seconds) const
{
    const double shown = timing.sourceTime(timing.outputTime(seconds, true).value_or(0));
    return std::abs(shown - seconds) <= frameDuration();
}

std::shared_ptr<PlayerItem> EditorPlayback::refreshedItem() const
{
    return renderedAside_ ? renderedAside_->item : player_->currentItem();
}

void EditorPlayback::showSource()
{
    if (!asset_)
        return;
    auto item = std::make_shared<PlayerItem>(*asset_);
    item->setVideoComposition(
        EditorVideo::makePreviewPlan(media_, *asset_, session_.variantProject(), metrics_, readyMask_));
    Aside aside{player_->currentItem(), *previewTiming_};
    previewTiming_.reset();
    installItem(item);
    renderedAside_ = std::move(aside);
}

void EditorPlayback::restoreRendered()
{
    if (!renderedAside_)
        return;
    Aside aside = *std::exchange(renderedAside_, std::nullopt);
    installItem(aside.item);
    previewTiming_ = std::move(aside.timing);
}

void EditorPlayback::pause()
{
    silencePreviewEnd_.reset();
    isShuttling_ = false;
    resumeTask_.cancel();
    resumeTask_ = {};
    player_->pause();
    session_.setPlaying(false);
}

void EditorPlayback::togglePlayback(bool waitForRefresh)
{
    if (session_.busy() || !player_->currentItem())
        return;
    if (session_.playing() || player_->rate() != 0) {
        pause();
        return;
    }
    if (session_.placement())
        endPlacement();
    restoreRendered();
    if (player_->currentItem()->status() == PlayerItem::Status::failed) {
        installItem(player_->currentItem()->copy());
        scheduleRefresh(false);
    }
    const double end = previewTiming_ ? session_.effectiveOutPoint() : session_.duration();
    const double position = session_.position();
    const double start = position >= end - session_.minimumSpan() ? session_.project().inPoint : position;
    session_.setPlaying(true);
    session_.setPlaybackNotice(QString());
    const QPointer<EditorPlayback> self(this);
    resumeTask_ = TaskHandle::start([self, waitForRefresh, start](const std::stop_token& stop) -> QCoro::Task<> {
        if (self)
            co_await self->resume(waitForRefresh, start, stop);
    });
}

QCoro::Task<> EditorPlayback::resume(bool waitForRefresh, double start, const std::stop_token& stop)
{
    const QPointer<EditorPlayback> self(this);
    if (waitForRefresh && previewTask_) {
        co_await previewTask_.wait();
        if (!self)
            co_return;
    }
    if (stop.stop_requested() || !player_->currentItem())
        co_return;
    const auto item = player_->currentItem();
    if (item->status() == PlayerItem::Status::failed)
        co_return;
    session_.setPosition(start);
    const bool finished = co_await SeekAwaiter{player_.get(), itemTime(start)};
    if (!self || stop.stop_requested() || player_->currentItem() != item)
        co_return;
    if (finished) {
        player_->setRate(previewTiming_ ? 1.0f : float(session_.project().playbackRate(start, transitions_)));
    } else {
        session_.setPlaying(false);
        session_.setPlaybackNotice(QStringLiteral("Die Abspielposition konnte nicht erreicht werden. Versuche es erneut."));
    }
}

void EditorPlayback::seek(double seconds)
{
    if (!std::isfinite(seconds))
        return;
    silencePreviewEnd_.reset();
    const double position = std::max(std::min(seconds, session_.duration()), 0.0);
    session_.setPosition(position);
    // The playhead goes where it is put, also before the in point or into a
    // cut; a play goes on in the rendered item, from the nearest kept time.
    const bool paused = !session_.playing() && player_->rate() == 0;
    if (paused && !session_.placement()) {
        if (renderedAside_ && shows(renderedAside_->timing, position))
            restoreRendered();
        else if (previewTiming_ && !shows(*previewTiming_, position))
            showSource();
    }
    player_->seek(itemTime(position));
}

void EditorPlayback::startTimeObserver()
{
    if (observer_)
        return;
    const QPointer<EditorPlayback> self(this);
    observer_ = player_->addPeriodicTimeObserver(observerInterval, [self](double t) {
        if (self)
            self->handleTimeTick(t);
    });
}

void EditorPlayback::stopTimeObserver()
{
    pause();
    if (observer_) {
        player_->removeTimeObserver(*observer_);
        observer_.reset();
    }
}

void EditorPlayback::handleTimeTick(double t)
{
    if (!std::isfinite(t))
        return;
    const float rate = player_->rate();
    if (previewTiming_) {
        const double s = previewTiming_->sourceTime(t);
        if (silencePreviewEnd_ && s >= *silencePreviewEnd_)
            parkAtRangeEnd();
        else
            session_.setPosition(s);
        return;
    }
    if (rate != 0 && silencePreviewEnd_ && t >= *silencePreviewEnd_) {
        parkAtRangeEnd();
        return;
    }
    const EditingProject project = session_.project();
    if (rate != 0 && project.cuts) {
        for (const CutRange& cut : *project.cuts) {
            if (!(cut.start <= t && t < cut.end))
                continue;
            if (!skippingCut_) {
                skippingCut_ = true;
                const double target = rate > 0 ? cut.end : std::max(cut.start - session_.minimumSpan(), 0.0);
                const QPointer<EditorPlayback> self(this);
                player_->seek(target, [self](bool) {
                    if (self)
                        self->skippingCut_ = false;
                });
            }
            return;
        }
    }
    session_.setPosition(std::max(std::min(t, session_.duration()), 0.0));
    if (rate != 0 && !isShuttling_) {
        // The rate of the sound being made: the server plays what it holds first.
        const double made = std::clamp(player_->madeTime(), session_.position(), session_.duration());
        const double target = project.playbackRate(made, transitions_);
        if (std::abs(rate - target) > rateTolerance)
            player_->setRate(float(target));
    }
}

// A tick comes late on a busy machine: the preview still stops at its end.
void EditorPlayback::parkAtRangeEnd()
{
    const double end = std::min(*silencePreviewEnd_, session_.duration());
    pause();
    session_.setPosition(end);
    player_->seek(itemTime(end));
}

void EditorPlayback::shuttle(float direction)
{
    if (session_.busy() || session_.placement() || !player_->currentItem())
        return;
    resumeTask_.cancel();
    silencePreviewEnd_.reset();
    restoreRendered();
    const float rate = player_->rate();
    const float magnitude = direction * rate > 0 ? std::min(std::abs(rate) * shuttleFactor, shuttleLimit) : 1.0f;
    if (direction > 0 || player_->canPlayReverse()) {
        isShuttling_ = true;
        session_.setPlaying(true);
        player_->setRate(direction * magnitude);
    } else {
        step(-1);
    }
}

void EditorPlayback::step(int frames)
{
    pause();
    if (!player_->currentItem())
        return;
    if (player_->canStep(frames < 0 ? -1 : 1)) {
        player_->step(frames);
        return;
    }
    seek(session_.position() + frameDuration() * frames);
}

void EditorPlayback::startRangePreview(double position, double end, bool seekFirst)
{
    pause();
    if (seekFirst)
        seek(position);
    else
        session_.setPosition(position);
    togglePlayback(true);
    silencePreviewEnd_ = end;
}

void EditorPlayback::previewRange(double start, double end)
{
    if (!std::isfinite(start) || !std::isfinite(end) || session_.busy() || !player_->currentItem())
        return;
    startRangePreview(std::max(session_.project().inPoint, start - passageLead),
                      std::min(end + passageLead, session_.effectiveOutPoint()), false);
}

void EditorPlayback::previewSilence(double start, double end)
{
    if (!std::isfinite(start) || !std::isfinite(end) || session_.busy() || !player_->currentItem()
        || !session_.isSilence(start, end))
        return;
    startRangePreview(std::max(session_.project().inPoint, start - silenceLead),
                      std::min(end + silenceLead, session_.effectiveOutPoint()), false);
}

void EditorPlayback::previewFinding(double start, double end)
{
    if (!std::isfinite(start) || !std::isfinite(end))
        return;
    const double out = session_.effectiveOutPoint();
    startRangePreview(std::min(std::max(start, session_.project().inPoint), out),
                      std::min(std::max(end, start + shortestFinding), out), true);
}

void EditorPlayback::stopRangePreview()
{
    if (silencePreviewEnd_)
        pause();
}

} // namespace vido
