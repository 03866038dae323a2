#include "composition/playback/EditorPlayback.h"

#include "base/Error.h"
#include "composition/ClickTrackReuse.h"
#include "composition/EditorVideo.h"
#include "composition/PreviewPlan.h"
#include "composition/VoiceoverTracks.h"
#include "base/Background.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>

namespace vido {

namespace {

constexpr std::chrono::milliseconds debounce(150);
constexpr double progressCap = 0.99;
// A redrawn frame that never shows (the item went away) holds up a gesture's next refresh no longer.
constexpr std::chrono::milliseconds liveFrameWait(500);
constexpr std::chrono::milliseconds liveInterval(16);

QString describe(const std::exception& error)
{
    return errorMessage(error);
}

} // namespace

void EditorPlayback::scheduleRefresh(bool audioChanged) { startRefresh(audioChanged, false); }

void EditorPlayback::startRefresh(bool audioChanged, bool followsLive)
{
    if (session_.placement() || !asset_ || !session_.url() || !player_->currentItem())
        return;
    // Cancelling a gesture's refresh at every motion would show nothing until
    // the gesture ends: the latest request waits for it instead.
    if (liveRefresh_) {
        waitingRefresh_ = waitingRefresh_.value_or(false) || audioChanged;
        return;
    }
    const Snapshot snapshot = takeSnapshot(audioChanged);
    // A handle drag or a style slider redraws its annotations as it goes,
    // one redraw at a time; not while playing, where each new composition
    // would throw away the frames composed ahead.
    const bool paused = !session_.playing() && player_->rate() == 0;
    const bool live = (followsLive || session_.effectGestureActive()) && paused && annotationsOnly(snapshot);
    // No more redraws than a screen shows: the rest only take time from the gesture.
    if (live && liveStarted_.isValid() && liveStarted_.elapsed() < liveInterval.count()) {
        liveRefresh_ = true;
        waitingRefresh_ = audioChanged;
        QTimer::singleShot(liveInterval - std::chrono::milliseconds(liveStarted_.elapsed()), this,
                           &EditorPlayback::liveRefreshEnded);
        return;
    }

    previewTask_.cancel();
    waitingRefresh_.reset();
    session_.setAudioRenderProgress(audioChanged ? std::optional(0.0) : std::nullopt);
    liveRefresh_ = live;
    if (live)
        liveStarted_.start();
    const QPointer<EditorPlayback> self(this);
    previewTask_ = TaskHandle::start([self, snapshot, live](const std::stop_token& stop) -> QCoro::Task<> {
        if (!self)
            co_return;
        const bool redrawn = co_await self->refresh(snapshot, live, stop);
        if (self && live)
            self->liveRefreshDone(redrawn && !stop.stop_requested());
    });
}

EditorPlayback::Snapshot EditorPlayback::takeSnapshot(bool audioChanged) const
{
    Snapshot snapshot;
    snapshot.item = refreshedItem();
    snapshot.audioChanged = audioChanged;
    snapshot.url = session_.url();
    snapshot.project = session_.variantProject();
    snapshot.asset = *asset_;
    const EditingProject& project = snapshot.project;
    const double out = session_.effectiveOutPoint();
    snapshot.rendered = rendersPreview(project) && project.inPoint < out;
    // A source item shown beside a rendered one lacks the music: it is rebuilt too.
    snapshot.rebuildItem = !snapshot.rendered && (previewTiming_ || renderedAside_);
    snapshot.settings = session_.variantExportSettings();
    snapshot.range = MediaTimeRange::fromSeconds(project.inPoint, out);
    if (project.music)
        snapshot.rebuildItem = snapshot.rebuildItem || previewMusicFilename_ != project.music->filename;
    else if (previewMusicFilename_)
        snapshot.rebuildItem = true;
    return snapshot;
}

void EditorPlayback::liveRefreshDone(bool redrawn)
{
    // A paused player drops the frame it composes when the composition
    // changes again: the next refresh waits until this one's frame shows.
    if (!redrawn || player_->rate() != 0) {
        liveRefreshEnded();
        return;
    }
    // Queued: the player is still inside its frame handling when it tells.
    liveFrameShown_ = connect(player_.get(), &PreviewPlayer::imageChanged, this, &EditorPlayback::liveRefreshEnded,
                              Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    QTimer::singleShot(liveFrameWait, this, [this, shown = liveFrameShown_] {
        if (disconnect(shown))
            liveRefreshEnded();
    });
}

void EditorPlayback::liveRefreshEnded()
{
    const std::optional<bool> waiting = std::exchange(waitingRefresh_, std::nullopt);
    liveRefresh_ = false;
    if (waiting)
        startRefresh(*waiting, true);
}

bool EditorPlayback::annotationsOnly(const Snapshot& snapshot) const
{
    if (!snapshot.rendered || snapshot.audioChanged || !renderedFrom_ || !snapshot.item->videoComposition()
        || renderedFrom_->item.lock() != snapshot.item)
        return false;
    const RenderedFrom& from = *renderedFrom_;
    EditingProject shown = from.project;
    shown.annotations = snapshot.project.annotations;
    return shown == snapshot.project && from.url == snapshot.url && from.range == snapshot.range
        && from.settings == snapshot.settings && from.solo == session_.audioSolo()
        && from.bypass == session_.audioBypass() && from.mask == readyMask_;
}

QCoro::Task<bool> EditorPlayback::refresh(const Snapshot& snapshot, bool live, const std::stop_token& stop)
{
    const QPointer<EditorPlayback> self(this);
    if (!live)
        co_await sleep_(debounce);
    if (!self || stop.stop_requested() || refreshedItem() != snapshot.item || session_.placement())
        co_return false;
    prepareCameraMask();
    try {
        // The item's sound and timing still hold: only its frames are drawn anew.
        if (annotationsOnly(snapshot)) {
            const bool redrawn = co_await redrawAnnotations(snapshot, stop);
            co_return redrawn;
        }
        if (!snapshot.rendered) {
            co_await rebuildPlain(snapshot, stop);
            co_return false;
        }
        bool missing = false;
        if (!snapshot.audioChanged && !session_.audioBypass() && media_.audio) {
            const auto ask = [audio = media_.audio, url = *snapshot.url, project = snapshot.project,
                              tracks = session_.audioTrackCount(), solo = session_.audioSolo()] {
                return audio->hasMissingRenders(url, project, tracks, solo);
            };
            missing = co_await inBackground(ask);
            if (!self || stop.stop_requested())
                co_return false;
        }
        if (missing) {
            session_.setAudioRenderProgress(0.0);
            co_await rebuildRendered(snapshot, snapshot.item, true, stop);
            if (!self)
                co_return false;
            // The item the quick pass installed.
            const std::shared_ptr<PlayerItem> quickItem = refreshedItem();
            if (!stop.stop_requested() && quickItem)
                co_await rebuildRendered(snapshot, quickItem, false, stop);
        } else {
            co_await rebuildRendered(snapshot, snapshot.item, false, stop);
        }
        if (self && !stop.stop_requested())
            session_.setAudioRenderProgress(std::nullopt);
    } catch (const std::exception& error) {
        if (self && !stop.stop_requested())
            refreshFailed(describe(error));
    }
    co_return false;
}

QCoro::Task<bool> EditorPlayback::redrawAnnotations(const Snapshot& snapshot, const std::stop_token& stop)
{
    const QPointer<EditorPlayback> self(this);
    const auto redraw = [composition = snapshot.item->videoComposition(), project = snapshot.project] {
        return EditorVideo::withAnnotationsOf(*composition, project);
    };
    std::shared_ptr<const VideoComposition> redrawn = co_await inBackground(redraw);
    if (!self || stop.stop_requested() || refreshedItem() != snapshot.item || session_.placement())
        co_return false;
    // The player draws the frame on show anew with it.
    snapshot.item->setVideoComposition(redrawn);
    renderedFrom_->project = snapshot.project;
    session_.setAudioRenderProgress(std::nullopt);
    // Set aside beside the source, the item shows no frame to wait for.
    co_return player_->currentItem() == snapshot.item;
}

void EditorPlayback::refreshFailed(const QString& reason)
{
    session_.setAudioRenderProgress(std::nullopt);
    session_.setStatus(QStringLiteral("Vorschau konnte nicht aktualisiert werden. ") + reason);
}

QCoro::Task<> EditorPlayback::rebuildPlain(const Snapshot& snapshot, const std::stop_token& stop)
{
    struct Built {
        MediaAsset asset;
        std::optional<int> musicID;
        std::shared_ptr<const VideoComposition> composition;
        std::shared_ptr<const AudioMixProcessor> mix;
    };
    const QPointer<EditorPlayback> self(this);
    const EditingProject& project = snapshot.project;
    // Captures values only: the item is a QObject of the main thread.
    const auto build = [services = media_, project, source = snapshot.asset, url = snapshot.url,
                        rebuild = snapshot.rebuildItem, metrics = metrics_, mask = readyMask_,
                        current = snapshot.item->asset(), currentMusic = previewMusicID_, stop] {
        Built built{current, currentMusic, nullptr, {}};
        if (rebuild) {
            built.asset = source;
            built.musicID.reset();
            if (project.music && services.audio)
                std::tie(built.asset, built.musicID) =
                    services.audio->renderedAsset(source, *url, project, std::nullopt, [](double) {}, true, stop);
        }
        built.composition = EditorVideo::makePreviewPlan(services, built.asset, project, metrics, mask, stop);
        built.mix = makeAudioMix(services, built.asset, {.project = &project, .musicTrack = built.musicID});
        return built;
    };
    Built built = co_await inBackground(build);
    if (!self || stop.stop_requested() || refreshedItem() != snapshot.item)
        co_return;

    if (snapshot.rebuildItem) {
        const bool wasPlaying = session_.playing() || player_->rate() != 0;
        pause();
        auto item = std::make_shared<PlayerItem>(built.asset);
        item->setVideoComposition(built.composition);
        item->setAudioMix(built.mix);
        previewMusicFilename_ = project.music ? std::optional(project.music->filename) : std::nullopt;
        previewMusicID_ = built.musicID;
        previewTiming_.reset();
        installItem(item);
        previewClickFile_.reset();
        if (wasPlaying)
            togglePlayback(true);
        else
            seek(session_.position());
    } else {
        snapshot.item->setVideoComposition(built.composition);
        updatePreviewPixels(built.composition);
        snapshot.item->setAudioMix(built.mix);
        if (player_->rate() == 0)
            seek(session_.position());
    }
    session_.setAudioRenderProgress(std::nullopt);
}

QCoro::Task<> EditorPlayback::rebuildRendered(const Snapshot& snapshot,
                                              const std::shared_ptr<PlayerItem>& replacing, bool quick,
                                              const std::stop_token& stop)
{
    struct Built {
        EditorVideo::RenderPlan plan;
        MediaAsset asset; // what the item plays
        std::shared_ptr<const AudioMixProcessor> mix;
        std::shared_ptr<const CursorAudio::File> clickFile;
    };
    const QPointer<EditorPlayback> self(this);
    const bool bypass = quick || session_.audioBypass();
    const std::optional<QString> solo = session_.audioSolo();
    EditorVideo::RenderPlanOptions options;
    options.metrics = metrics_;
    options.alwaysCompose = true;
    options.maskCache = readyMask_;
    options.services = media_;
    // Captures values only: the item is a QObject of the main thread.
    const auto build = [services = media_, project = snapshot.project, asset = snapshot.asset,
                        url = snapshot.url.value_or(QString()), range = snapshot.range, settings = snapshot.settings,
                        bypass, solo,
                        progress = reportRenderProgress(snapshot.url, snapshot.project, bypass), options,
                        stop] {
        const bool gif = settings.format == VideoExportSettings::Format::gif;
        // The sound with the audio edits rendered, and the music.
        MediaAsset source = asset;
        std::optional<int> musicID;
        if (services.audio)
            std::tie(source, musicID) = services.audio->renderedAsset(asset, url, project, solo, progress, bypass, stop);
        EditorVideo::RenderPlanOptions withMusic = options;
        withMusic.musicTrack = musicID;
        Built built;
        built.plan = EditorVideo::makeRenderPlan(source, project, range, settings, withMusic, stop);
        const std::optional<int> music = EditorVideo::musicTrack(built.plan, musicID);
        QSet<int> voiceovers;
        if (!gif && services.voiceovers)
            voiceovers = services.voiceovers->insertForPreview(built.plan, project, url, bypass, solo, progress, stop);
        built.asset = built.plan.asset;
        std::optional<int> clickTrack;
        const auto& style = project.pointerStyle;
        if (!gif && style && style->clickSound) {
            const double frameDuration =
                built.plan.composition ? built.plan.composition->frameDuration.seconds() : 1.0 / 60;
            built.clickFile = CursorAudio::reusableClickTrack(*style->clickSound, *style, project.clicks,
                                                              built.plan.timing(), frameDuration, stop);
            if (built.clickFile) {
                CursorAudio::InsertedTrack inserted =
                    CursorAudio::insertClickTrack(*built.clickFile, built.asset.asComposition(),
                                                  built.plan.range.start, media::FFmpegProber(), stop);
                built.asset.composition = std::make_shared<const Composition>(std::move(inserted.composition));
                clickTrack = inserted.trackId;
            }
        }
        built.mix = makeAudioMix(services, built.asset,
                                 {.project = &project,
                                  .rendered = true,
                                  .legacySettings = false,
                                  .musicTrack = music,
                                  .segments = built.plan.segments,
                                  .clickTrack = clickTrack,
                                  .voiceoverTracks = voiceovers});
        // The master mixdown replaces the mix. Without a master chain or
        // normalisation, and with every section at its own speed, it would
        // be the mix itself, and writing it would only hold back a new track
        // level as long again as the track's render.
        const bool atOwnSpeed = std::all_of(built.plan.segments.cbegin(), built.plan.segments.cend(),
                                            [](const EditorVideo::Segment& segment) { return segment.rate == 1.0; });
        const bool mixdownChanges = project.hasMasterProcessing() || (project.hasAudioEdits() && !atOwnSpeed);
        if (!bypass && mixdownChanges && !gif && services.audio) {
            const EditorVideo::RenderPlan playing{built.asset, built.plan.range, built.plan.segments,
                                                  built.plan.composition};
            built.asset = services.audio->masteredPlan(playing, std::move(built.mix), project, url, solo, stop).asset;
            built.mix.reset();
        }
        return built;
    };
    Built built = co_await inBackground(build);

    if (!self || stop.stop_requested() || refreshedItem() != replacing || session_.placement())
        co_return;
    const bool wasPlaying = session_.playing() || player_->rate() != 0;
    const std::optional<double> rangeEnd = silencePreviewEnd_;
    pause();
    auto item = std::make_shared<PlayerItem>(built.asset);
    item->setVideoComposition(built.plan.composition);
    item->setAudioMix(built.mix);
    previewTiming_ = built.plan.timing();
    renderedFrom_ = RenderedFrom{item,           snapshot.url, snapshot.project, snapshot.range,
                                 snapshot.settings, solo,      bypass,           options.maskCache};
    installItem(item);
    previewClickFile_ = built.clickFile;
    if (wasPlaying) {
        const QPointer<PlayerItem> installed(item.get());
        QTimer::singleShot(0, this, [this, installed] {
            if (installed && player_->currentItem().get() == installed && !session_.playing())
                togglePlayback(true);
        });
    } else {
        seek(session_.position());
    }
    silencePreviewEnd_ = rangeEnd;
}

Progress EditorPlayback::reportRenderProgress(const std::optional<QString>& url, const EditingProject& project,
                                              bool bypass)
{
    const QPointer<EditorPlayback> self(this);
    const std::optional<AudioEdits> edits = project.audioEdits;
    return [self, url, edits, bypass](double progress) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, url, edits, bypass, progress] {
                if (!self)
                    return;
                PlaybackHost& session = self->session_;
                // A report arriving after its refresh ended would show a render that no longer runs.
                if (session.audioRenderProgress() && session.url() == url && session.project().audioEdits == edits
                    && session.audioBypass() == bypass)
                    session.setAudioRenderProgress(std::min(progress, progressCap));
            },
            Qt::QueuedConnection);
    };
}

} // namespace vido
