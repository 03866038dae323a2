#include "composition/playback/EditorPlayback.h"

#include "base/Error.h"
#include "composition/CameraOutputs.h"
#include "composition/PreviewPlan.h"
#include "base/Background.h"

#include <QCoreApplication>

namespace vido {

namespace {

// The camera record with its picture switched off.
CameraPlacement hidden(CameraPlacement camera)
{
    camera.visible = false;
    return camera;
}

} // namespace

void EditorPlayback::beginPlacement(const Placement& placement)
{
    pause();
    previewTask_.cancel();
    const auto item = player_->currentItem();
    compositionBeforePlacement_ = item ? item->videoComposition() : nullptr;
    session_.setPlacement(placement);
    session_.clearPlacementSelection();
    const EditingProject project = session_.project();
    if (placement.kind == Placement::Kind::crop) {
        session_.setCropDraft(project.sourceCrop.value_or(SourceCrop()));
        session_.setCropPresetFree();
    }
    if (!item)
        return;
    if (!session_.cameraAvailable() || !project.camera) {
        item->setVideoComposition(nullptr);
        return;
    }
    // The camera alone over the recorded frame.
    EditingProject cameraOnly{QList<RecordedClick>()};
    cameraOnly.camera = hidden(*project.camera);
    const QPointer<EditorPlayback> self(this);
    const QPointer<PlayerItem> observed(item.get());
    previewTask_ = TaskHandle::start([self, observed, placement, cameraOnly, asset = item->asset(),
                                      services = media_](const std::stop_token& stop) -> QCoro::Task<> {
        const auto build = [services, asset, cameraOnly, stop] {
            return EditorVideo::makePreviewPlan(services, asset, cameraOnly, nullptr, nullptr, stop);
        };
        std::shared_ptr<const VideoComposition> composition;
        try {
            composition = co_await inBackground(build);
        } catch (const std::exception&) {
            co_return;
        }
        if (!composition || !self || stop.stop_requested() || !observed
            || self->player_->currentItem().get() != observed || self->session_.placement() != placement)
            co_return;
        observed->setVideoComposition(composition);
        self->seek(self->session_.position());
    });
}

void EditorPlayback::endPlacement()
{
    session_.setPlacement(std::nullopt);
    session_.clearPlacementSelection();
    if (const auto item = player_->currentItem())
        item->setVideoComposition(compositionBeforePlacement_);
    compositionBeforePlacement_.reset();
    scheduleRefresh(false);
}

std::optional<CameraMaskRequest> EditorPlayback::maskRequest() const
{
    const std::optional<QString> url = session_.url();
    const EditingProject project = session_.project();
    if (!url || !project.camera || !media_.cameraMattes)
        return std::nullopt;
    return media_.cameraMattes->maskRequest(*project.camera, *url);
}

QString EditorPlayback::maskKey(const CameraMaskRequest& request) const
{
    return session_.url().value_or(QString()) + request.key;
}

void EditorPlayback::prepareCameraMask()
{
    const std::optional<CameraMaskRequest> request = asset_ ? maskRequest() : std::nullopt;
    if (!request) {
        maskTask_.cancel();
        maskRequestKey_.reset();
        readyMask_.reset();
        setMaskProgress(std::nullopt);
        return;
    }
    const QString key = maskKey(*request);
    if (key == maskRequestKey_ || key == clearedMaskKey_)
        return;
    clearedMaskKey_.reset();
    maskTask_.cancel();
    maskRequestKey_ = key;
    readyMask_.reset();
    setMaskProgress(0.0);

    const QPointer<EditorPlayback> self(this);
    const Progress progress = [self, key](double value) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, key, value] {
                if (!self || self->maskRequestKey_ != key)
                    return;
                if (CameraOutputs* camera = self->session_.cameraOutputs()) {
                    if (const std::optional<double> shown = camera->shownMaskProgress())
                        camera->showMaskProgress(std::max(*shown, value));
                }
            },
            Qt::QueuedConnection);
    };
    maskTask_ = TaskHandle::start([self, key, progress, asset = *asset_, request = *request,
                                   mattes = media_.cameraMattes](const std::stop_token& stop) -> QCoro::Task<> {
        std::shared_ptr<const CameraMaskCache> cache;
        bool failed = false;
        try {
            const auto load = [=] { return mattes->maskCache(asset, request, progress, stop); };
            cache = co_await inBackground(load);
        } catch (const std::exception&) {
            failed = true; // not shown; the key stays, so it is not asked for again
        }
        if (!self || stop.stop_requested() || self->maskRequestKey_ != key)
            co_return;
        self->setMaskProgress(std::nullopt);
        if (failed)
            co_return;
        self->readyMask_ = cache;
        self->scheduleRefresh(false);
    });
}

void EditorPlayback::setMaskProgress(std::optional<double> progress)
{
    if (CameraOutputs* camera = session_.cameraOutputs())
        camera->showMaskProgress(progress);
}

QCoro::Task<> EditorPlayback::clearCameraMaskCache()
{
    if (session_.busy() || !session_.url())
        co_return;
    const QPointer<EditorPlayback> self(this);
    // A camera that needs no mask has none cached: that is cleared, too.
    const std::optional<CameraMaskRequest> request = maskRequest();
    std::optional<QString> failure;
    if (request) {
        clearedMaskKey_ = maskKey(*request);
        maskTask_.cancel();
        maskRequestKey_.reset();
        readyMask_.reset();
        setMaskProgress(std::nullopt);
        try {
            // A request came from the mattes, so they are there.
            const auto clear = [mattes = media_.cameraMattes, directory = request->directory] {
                mattes->clearMaskCache(directory);
            };
            co_await inBackground(clear);
        } catch (const Error& error) {
            failure = error.message();
        }
        if (!self)
            co_return;
    }
    session_.setStatus(failure ? QStringLiteral("Cache konnte nicht geleert werden. ") + *failure
                               : QStringLiteral("Cache geleert."));
    scheduleRefresh(false);
}

} // namespace vido
