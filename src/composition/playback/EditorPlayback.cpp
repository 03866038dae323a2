#include "composition/playback/EditorPlayback.h"

#include "base/Background.h"
#include "base/Error.h"
#include "composition/CameraOutputs.h"
#include "composition/CameraTimelines.h"
#include "composition/EditorVideo.h"
#include "composition/PreviewPlan.h"
#include "composition/playback/MediaPlayer.h"
#include "platform/media/MediaProber.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QTimer>

namespace vido {

EditorPlayback::EditorPlayback(PlaybackHost& session, MediaServices media)
    : EditorPlayback(session, std::make_unique<MediaPlayer>(),
                     [](std::chrono::milliseconds delay) { return QCoro::sleepFor(delay); }, std::move(media))
{
}

EditorPlayback::EditorPlayback(PlaybackHost& session, std::unique_ptr<PreviewPlayer> player, Sleep sleep,
                               MediaServices media)
    : player_(std::move(player))
    , session_(session)
    , sleep_(std::move(sleep))
    , prober_(std::make_shared<media::FFmpegProber>())
    , media_(std::move(media))
{
}

EditorPlayback::~EditorPlayback() = default;

std::shared_ptr<const AudioMixProcessor> EditorPlayback::makeAudioMix(const MediaServices& services,
                                                                      const MediaAsset& asset,
                                                                      const AudioMixRequest& request)
{
    return services.audio ? services.audio->audioMix(asset, request) : nullptr;
}

void EditorPlayback::setTransitions(const QList<EditingProject::TempoTransition>& transitions)
{
    transitions_ = transitions;
}

QCoro::Task<SessionPlayback::Prepared> EditorPlayback::prepare(QString movie, EditingProject project,
                                                               std::optional<media::MediaInfo> probed)
{
    struct Built {
        Prepared prepared;
        MediaAsset asset; // with the music, when it could be added
        std::shared_ptr<const VideoComposition> composition;
        std::shared_ptr<const AudioMixProcessor> mix;
    };
    const MediaServices services = media_;
    const auto prober = prober_;
    const auto metrics = metrics_;
    const auto build = [services, prober, metrics, movie, project, probed] {
        Built built;
        Prepared& prepared = built.prepared;
        std::optional<QString> unreadCamera;
        prepared.asset = probed ? EditorVideo::makeSourceComposition(*probed, project, *prober, {}, &unreadCamera)
                                : EditorVideo::makeSourceComposition(movie, project, *prober, {}, &unreadCamera);
        built.asset = prepared.asset;
        if (project.music && services.audio) {
            try {
                std::tie(built.asset, prepared.musicID) = services.audio->renderedAsset(
                    prepared.asset, movie, project, std::nullopt, [](double) {}, true, {});
            } catch (const Error& error) {
                prepared.musicWarning = error.message();
                built.asset = prepared.asset;
                prepared.musicID.reset();
            }
        }
        built.composition = EditorVideo::makePreviewPlan(services, built.asset, project, metrics, nullptr);
        built.mix = makeAudioMix(services, built.asset, {.project = &project, .musicTrack = prepared.musicID});
        prepared.cameraAvailable =
            project.camera && prepared.asset.asComposition().tracks(media::TrackKind::video).size() > 1;
        if (unreadCamera)
            prepared.cameraWarning =
                QCoreApplication::translate("EditorPlayback", "Die Kameraaufnahme fehlt im Video. ") + *unreadCamera;
        return built;
    };
    Built built = co_await inBackground(build);
    built.prepared.item = std::make_shared<PlayerItem>(built.asset);
    built.prepared.item->setVideoComposition(built.composition);
    built.prepared.item->setAudioMix(built.mix);
    co_return built.prepared;
}

void EditorPlayback::apply(const Prepared& prepared, const std::optional<QString>& musicFilename)
{
    previewTask_.cancel();
    previewTask_ = {};
    // The cancelled refresh was for the item this one replaces: its render no longer runs.
    session_.setAudioRenderProgress(std::nullopt);
    pause();
    asset_ = prepared.asset;
    previewMusicFilename_ = prepared.musicID ? musicFilename : std::nullopt;
    previewMusicID_ = prepared.musicID;
    compositionBeforePlacement_.reset();
    previewTiming_.reset();
    installItem(prepared.item);
    previewClickFile_.reset();
    seek(session_.project().inPoint);
    startTimeObserver();
    prepareCameraMask();
    // The prepared item plays the recording as it is: the edits, the audio
    // edits among them, are heard from the first frame once it is rendered.
    if (rendersPreview(session_.variantProject()))
        scheduleRefresh(false);
}

bool EditorPlayback::rendersPreview(const EditingProject& project) const
{
    return project.needsEffectsRendering() || session_.exportAspectActive() || project.audioEdits.has_value()
        || session_.audioSolo().has_value() || session_.audioBypass();
}

void EditorPlayback::installItem(std::shared_ptr<PlayerItem> item)
{
    renderedAside_.reset();
    disconnect(endObserver_);
    disconnect(itemObserver_);
    session_.setPlaybackNotice(QString());
    const auto composition = item->videoComposition();
    const auto first =
        composition && !composition->instructions.isEmpty() ? composition->instructions.first() : nullptr;
    const std::shared_ptr<const CameraTimeline> cameraTimeline = first ? first->cameraTimeline : nullptr;
    if (CameraOutputs* camera = session_.cameraOutputs())
        camera->showPreviewTimeline(cameraTimeline, cameraTimeline && media_.cameraTimelines
                                                        ? media_.cameraTimelines->avoidanceMarkers(*cameraTimeline)
                                                        : QList<SmartCameraPath::Marker>());
    updatePreviewPixels(composition);
    player_->replaceCurrentItem(item);

    const QPointer<PlayerItem> observed(item.get());
    itemObserver_ = connect(item.get(), &PlayerItem::statusChanged, this, [this, observed] {
        if (observed)
            itemStatusChanged(observed);
    });
    QTimer::singleShot(0, this, [this, observed] {
        if (observed)
            itemStatusChanged(observed);
    });
    endObserver_ = connect(player_.get(), &PreviewPlayer::itemDidPlayToEnd, this, [this, observed](PlayerItem* ended) {
        if (observed && ended == observed)
            QTimer::singleShot(0, this, [this, observed] {
                if (observed)
                    itemDidPlayToEnd(observed);
            });
    });
}

void EditorPlayback::updatePreviewPixels(const std::shared_ptr<const VideoComposition>& composition)
{
    const std::optional<QSize> size = composition ? std::optional(composition->renderSize) : std::nullopt;
    if (session_.previewPixels() != size)
        session_.setPreviewPixels(size);
}

void EditorPlayback::itemStatusChanged(PlayerItem* item)
{
    if (player_->currentItem().get() != item)
        return;
    switch (item->status()) {
    case PlayerItem::Status::readyToPlay:
        session_.setPlaybackNotice(QString());
        break;
    case PlayerItem::Status::failed:
        pause();
        session_.setPlaybackNotice(QStringLiteral("Wiedergabe fehlgeschlagen. ")
                                   + item->error().value_or(QStringLiteral("Drücke erneut auf Abspielen.")));
        break;
    case PlayerItem::Status::unknown:
        break;
    }
}

void EditorPlayback::itemDidPlayToEnd(PlayerItem* item)
{
    if (player_->currentItem().get() != item)
        return;
    pause();
    session_.setPosition(previewTiming_ ? session_.effectiveOutPoint() : session_.duration());
}

std::shared_ptr<const CameraFrameInstruction> EditorPlayback::firstInstruction() const
{
    const auto item = player_->currentItem();
    const auto composition = item ? item->videoComposition() : nullptr;
    return composition && !composition->instructions.isEmpty() ? composition->instructions.first() : nullptr;
}

std::optional<QSize> EditorPlayback::renderSize() const
{
    const auto item = player_->currentItem();
    const auto composition = item ? item->videoComposition() : nullptr;
    return composition ? std::optional(composition->renderSize) : std::nullopt;
}

double EditorPlayback::frameDuration() const
{
    const auto item = player_->currentItem();
    const auto composition = item ? item->videoComposition() : nullptr;
    return composition ? composition->frameDuration.seconds() : 1.0 / 30;
}

} // namespace vido

#include "moc_EditorPlayback.cpp"
