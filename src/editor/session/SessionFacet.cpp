#include "editor/session/SessionFacet.h"

#include "composition/CameraOutputs.h"
#include "composition/playback/PreviewPlayer.h"
#include "editor/session/EditorSession.h"
#include "editor/session/TimeObserverHolders.h"

#include <algorithm>

namespace vido {

const EditingProject& SessionFacet::project() const { return session_->project(); }
void SessionFacet::setProject(EditingProject project) const { session_->setProject(std::move(project)); }
quint64 SessionFacet::documentGeneration() const { return session_->documentGeneration(); }
void SessionFacet::refreshPreview() const { session_->refreshPreview(); }
void SessionFacet::saveNow() const { session_->autosave().startSave(false); }
QCoro::Task<bool> SessionFacet::saveAndWait(bool force) const { return session_->saveAndWait(force); }
const EditorSessionServices& SessionFacet::services() const { return session_->services(); }

void SessionFacet::requestEditorWindow(WindowId window) const { session_->setRequestedEditorWindow(window); }

void SessionFacet::installMaker(std::type_index type, SessionPart::Make make) const
{
    session_->installPart(type, std::move(make));
}

SessionPart& SessionFacet::partOf(std::type_index type, SessionPart::Make make) const
{
    return session_->part(type, make);
}

QMetaObject::Connection SessionFacet::onProjectChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::projectChanged, context, std::move(slot));
}

std::optional<QString> SessionFacet::url() const { return session_->url(); }

QMetaObject::Connection SessionFacet::onUrlChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::urlChanged, context, std::move(slot));
}

double SessionFacet::position() const { return session_->position(); }

QMetaObject::Connection SessionFacet::onPositionChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::positionChanged, context, std::move(slot));
}

double SessionFacet::duration() const { return session_->duration(); }

QMetaObject::Connection SessionFacet::onDurationChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::durationChanged, context, std::move(slot));
}

bool SessionFacet::playing() const { return session_->playing(); }

QMetaObject::Connection SessionFacet::onPlayingChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::playingChanged, context, std::move(slot));
}

bool SessionFacet::busy() const { return session_->busy(); }
void SessionFacet::setBusy(bool busy, const QString& activity) const { session_->setBusy(busy, activity); }

QMetaObject::Connection SessionFacet::onBusyChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::busyChanged, context, std::move(slot));
}

bool SessionFacet::isCut(const CutRange& section) const
{
    const QList<CutRange> cuts = project().cuts.value_or(QList<CutRange>());
    return std::any_of(cuts.cbegin(), cuts.cend(),
                       [&](const CutRange& cut) { return cut.start <= section.start && cut.end >= section.end; });
}

std::optional<QString> SessionFacet::projectDisplayName() const { return session_->projectDisplayName(); }
std::optional<double> SessionFacet::thumbnailTime() const { return session_->thumbnailTime(); }
int SessionFacet::audioTrackCount() const { return session_->audioTrackCount(); }

QMetaObject::Connection SessionFacet::onAudioTrackCountChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::audioTrackCountChanged, context, std::move(slot));
}

bool SessionFacet::canUndo() const { return session_->canUndo(); }

QMetaObject::Connection SessionFacet::onCanUndoChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::canUndoChanged, context, std::move(slot));
}

bool SessionFacet::canRedo() const { return session_->canRedo(); }

QMetaObject::Connection SessionFacet::onCanRedoChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::canRedoChanged, context, std::move(slot));
}

void SessionFacet::undo() const { session_->undo(); }
void SessionFacet::redo() const { session_->redo(); }
bool SessionFacet::placing() const { return session_->placing(); }
const std::optional<Placement>& SessionFacet::placement() const { return session_->placement(); }
const std::optional<QRectF>& SessionFacet::placementSelection() const { return session_->placementSelection(); }

void SessionFacet::setPlacementSelection(std::optional<QRectF> selection) const
{
    session_->setPlacementSelection(std::move(selection));
}
bool SessionFacet::showingCommands() const { return session_->showingCommands(); }
void SessionFacet::setShowingCommands(bool showing) const { session_->setShowingCommands(showing); }

QMetaObject::Connection SessionFacet::onShowingCommandsChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::showingCommandsChanged, context, std::move(slot));
}

void SessionFacet::beginPlacement(const Placement& placement) const { session_->beginPlacement(placement); }
void SessionFacet::endPlacement() const { session_->endPlacement(); }
QPointer<QObject> SessionFacet::guard() const { return session_; }
MediaTimeRange SessionFacet::keptRange() const { return session_->keptRange(); }
const QSizeF& SessionFacet::videoSize() const { return session_->videoSize(); }
QSizeF SessionFacet::croppedVideoSize() const { return session_->croppedVideoSize(); }

QMetaObject::Connection SessionFacet::onVideoSizeChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::videoSizeChanged, context, std::move(slot));
}

double SessionFacet::effectiveOutPoint() const { return session_->effectiveOutPoint(); }
double SessionFacet::minimumSpan() const { return session_->minimumSpan(); }
QList<MediaTimeRange> SessionFacet::exportRanges() const { return session_->exportRanges(); }
double SessionFacet::outputDuration() const { return session_->outputDuration(); }
EditingProject SessionFacet::variantProject() const { return session_->variantProject(); }
VideoExportSettings SessionFacet::variantExportSettings() const { return session_->variantExportSettings(); }
void SessionFacet::seek(double seconds) const { session_->seek(seconds); }
void SessionFacet::pause() const { session_->pause(); }
void SessionFacet::togglePlayback() const { session_->togglePlayback(); }
void SessionFacet::previewRange(double start, double end) const { session_->previewRange(start, end); }
PreviewPlayer* SessionFacet::player() const { return session_->player(); }

std::shared_ptr<const CameraFrameInstruction> SessionFacet::previewInstruction() const
{
    const PreviewPlayer* shown = player();
    const std::shared_ptr<PlayerItem> item = shown ? shown->currentItem() : nullptr;
    const std::shared_ptr<const VideoComposition> composition = item ? item->videoComposition() : nullptr;
    if (!composition || composition->instructions.isEmpty())
        return nullptr;
    return composition->instructions.first();
}

void SessionFacet::holdTimeObserver(const void* holder) const { TimeObserverHolders::hold(*session_, holder); }
void SessionFacet::releaseTimeObserver(const void* holder) const { TimeObserverHolders::release(*session_, holder); }
SessionPlayback* SessionFacet::playback() const { return session_->playback(); }
const MediaServices& SessionFacet::media() const { return session_->services().media; }

bool SessionFacet::cameraFootage() const
{
    const CameraOutputs* camera = session_->partAs<CameraOutputs>();
    return camera && camera->hasCameraFootage();
}

Inspector SessionFacet::inspector() const { return session_->inspector(); }
void SessionFacet::setInspector(Inspector tab) const { session_->setInspector(tab); }

QMetaObject::Connection SessionFacet::onInspectorChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::inspectorChanged, context, std::move(slot));
}

void SessionFacet::showInspectorGroup(EditorInspectorGroup group) const { session_->showInspectorGroup(group); }
QString SessionFacet::status() const { return session_->status(); }
void SessionFacet::setStatus(const QString& status) const { session_->setStatus(status); }
const QString& SessionFacet::playbackNotice() const { return session_->playbackNotice(); }
void SessionFacet::setEffectGestureActive(bool active) const { session_->setEffectGestureActive(active); }

QCoro::Task<std::optional<QString>> SessionFacet::chooseSaveFile(QString folder, QString name) const
{
    return session_->services().savePanel(std::move(folder), std::move(name));
}

QCoro::Task<int> SessionFacet::confirmOnWindow(Alert alert) const
{
    return session_->services().confirmOnWindow(std::move(alert));
}

QMetaObject::Connection SessionFacet::hook(Signal signal, const QObject* context, Slot slot) const
{
    return QObject::connect(session_, signal, context, std::move(slot));
}

QMetaObject::Connection SessionFacet::onPlacementChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::placementChanged, context, std::move(slot));
}

QMetaObject::Connection SessionFacet::onPlacementSelectionChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::placementSelectionChanged, context, std::move(slot));
}

} // namespace vido
