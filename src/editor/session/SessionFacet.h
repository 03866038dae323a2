#pragma once

// moc cannot parse the standard library's concepts that these bring.
#ifndef Q_MOC_RUN
#include "base/Alert.h"
#include "base/MediaTimeRange.h"
#include "base/WindowId.h"
#include "composition/playback/types/Placement.h"
#include "editor/session/types/Inspector.h"
#include "export/types/ExportVariant.h"
#include "export/types/VideoExportSettings.h"
#include "editor/session/SessionPart.h"
#include "model/EditingProject.h"

#include <QCoroTask>
#endif

#include <QMetaObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeindex>

namespace vido {

class EditorSession;
class EditorSessionState;
struct EditorSessionServices;
class PreviewPlayer;
class SessionPlayback;
struct MediaServices;
struct CutRange;
struct CameraFrameInstruction;

// The face of the editor session that every subsystem sees: the open
// document, where the playhead stands, and the signals that tell of their
// changes. A subsystem's own face derives from it in that subsystem's session
// library, so views include their facet instead of the whole session. A facet
// is a reference: copy it freely. It never hands out the session itself:
// what a subsystem needs of the session is on its facet.
class SessionFacet {
public:
    using Slot = std::function<void()>;

    SessionFacet(EditorSession& session) : session_(&session) {}
    // Each facet is also every other face of the same session. A conversion
    // rather than a constructor: an inherited constructor never takes its own
    // base, so a reader handed a plain facet could not reach its subsystem's.
    // Asked through pointers, so that a type only declared here (the session
    // itself) is simply no facet.
    template <class Facet, class = std::enable_if_t<std::is_convertible_v<Facet*, const SessionFacet*>
                                                    && !std::is_same_v<Facet, SessionFacet>>>
    operator Facet() const
    {
        return Facet(*session_);
    }

    const EditingProject& project() const;
    // One edit of the session's history.
    void setProject(EditingProject project) const;
    // Raised by every install of a document; background work stores its
    // result only under the generation it started with.
    quint64 documentGeneration() const;
    // The preview draws the document again.
    void refreshPreview() const;
    // Starts saving the document now rather than after the autosave's pause.
    void saveNow() const;
    // Saves the document and waits for the save; false when it failed.
    QCoro::Task<bool> saveAndWait(bool force) const;
    // What the session uses of other subsystems, for the parts that call them.
    const EditorSessionServices& services() const;
    // The session's part of type `Part`, made with this facet on first use.
    template <class Part> Part& part() const
    {
        static_assert(std::is_base_of_v<SessionPart, Part>);
        return static_cast<Part&>(partOf(typeid(Part), [](SessionFacet host) -> std::unique_ptr<SessionPart> {
            return std::make_unique<Part>(host);
        }));
    }
    // From now on the session's part of type `Part` is made with `services`,
    // the subsystem's own; installed before the part's first use.
    template <class Part> void installPart(typename Part::Services services) const
    {
        static_assert(std::is_base_of_v<SessionPart, Part>);
        installMaker(typeid(Part), [services = std::move(services)](SessionFacet host) -> std::unique_ptr<SessionPart> {
            return std::make_unique<Part>(host, services);
        });
    }
    std::optional<QString> url() const;
    double position() const;
    double duration() const;
    bool playing() const;
    bool busy() const;
    // A blocking operation starts, its activity shown, or ends.
    void setBusy(bool busy, const QString& activity) const;
    bool canUndo() const;
    bool canRedo() const;
    void undo() const;
    void redo() const;
    // A stage placement runs.
    bool placing() const;
    const std::optional<Placement>& placement() const;
    // The rectangle dragged on the stage while a placement runs, normalised.
    const std::optional<QRectF>& placementSelection() const;
    void setPlacementSelection(std::optional<QRectF> selection) const;
    // The command palette is open; the views' keys rest meanwhile.
    bool showingCommands() const;
    void setShowingCommands(bool showing) const;
    // Runs `placement` on the stage, forwarded to the player.
    void beginPlacement(const Placement& placement) const;
    void endPlacement() const;
    // Null once the session is gone, for work that outlives an await.
    QPointer<QObject> guard() const;
    MediaTimeRange keptRange() const;
    // The recorded picture and the picture after the source crop.
    const QSizeF& videoSize() const;
    QSizeF croppedVideoSize() const;
    double effectiveOutPoint() const;
    // The shortest span a cover or the trim range may have.
    double minimumSpan() const;
    QList<MediaTimeRange> exportRanges() const;
    double outputDuration() const;
    // The open project's name as shown, and the moment its thumbnail shows.
    std::optional<QString> projectDisplayName() const;
    std::optional<double> thumbnailTime() const;
    // The project and the settings as the previewed aspect's variant makes them.
    EditingProject variantProject() const;
    VideoExportSettings variantExportSettings() const;
    // Whether exactly this stretch is cut out of the export.
    bool isCut(const CutRange& section) const;
    int audioTrackCount() const;
    void seek(double seconds) const;
    void pause() const;
    void togglePlayback() const;
    // Plays start…end of the source once.
    void previewRange(double start, double end) const;
    // None without a player service.
    PreviewPlayer* player() const;
    // The first instruction of the preview item's composition, which places
    // the camera; none before an item with one is loaded.
    std::shared_ptr<const CameraFrameInstruction> previewInstruction() const;
    // The playhead follows the preview while any holder, the audio
    // workshop's window or the editor's, holds it.
    void holdTimeObserver(const void* holder) const;
    void releaseTimeObserver(const void* holder) const;
    // The player's side the session drives; none without a player service.
    SessionPlayback* playback() const;
    // The media services the previews, captions and thumbnails read.
    const MediaServices& media() const;
    // The open movie has camera footage, as the camera's part tells; no
    // footage before that part is made.
    bool cameraFootage() const;
    Inspector inspector() const;
    void setInspector(Inspector tab) const;
    void showInspectorGroup(EditorInspectorGroup group) const;
    // The editor's status line, and the player's notice shown in its place.
    QString status() const;
    void setStatus(const QString& status) const;
    const QString& playbackNotice() const;
    // A drag or a colour pick is one undo entry while active.
    void setEffectGestureActive(bool active) const;
    // The editor window opens `window` through the window registry.
    void requestEditorWindow(WindowId window) const;
    // A destination chosen in a save panel starting in `folder` with the
    // proposed name; none when cancelled.
    QCoro::Task<std::optional<QString>> chooseSaveFile(QString folder, QString name) const;
    // The button the user chose in `alert`, shown on the editor's window.
    QCoro::Task<int> confirmOnWindow(Alert alert) const;

    // Each connects `slot` to the signal of that row, called on every write
    // for as long as `context` lives.
    QMetaObject::Connection onProjectChanged(const QObject* context, Slot slot) const;
    QMetaObject::Connection onUrlChanged(const QObject* context, Slot slot) const;
    QMetaObject::Connection onPositionChanged(const QObject* context, Slot slot) const;
    QMetaObject::Connection onDurationChanged(const QObject* context, Slot slot) const;
    QMetaObject::Connection onVideoSizeChanged(const QObject* context, Slot slot) const;
    QMetaObject::Connection onPlayingChanged(const QObject* context, Slot slot) const;
    QMetaObject::Connection onBusyChanged(const QObject* context, Slot slot) const;
    QMetaObject::Connection onAudioTrackCountChanged(const QObject* context, Slot slot) const;
    QMetaObject::Connection onPlacementChanged(const QObject* context, Slot slot) const;
    QMetaObject::Connection onPlacementSelectionChanged(const QObject* context, Slot slot) const;
    QMetaObject::Connection onInspectorChanged(const QObject* context, Slot slot) const;
    QMetaObject::Connection onShowingCommandsChanged(const QObject* context, Slot slot) const;
    QMetaObject::Connection onCanUndoChanged(const QObject* context, Slot slot) const;
    QMetaObject::Connection onCanRedoChanged(const QObject* context, Slot slot) const;

    // Connects `slot` to the row of each of the facet's hooks, in their order.
    template <class Facet, class... Hooks>
    static void onAnyChanged(const Facet& facet, const QObject* context, const Slot& slot, Hooks... hooks)
    {
        ((facet.*hooks)(context, slot), ...);
    }

protected:
    using Signal = void (EditorSessionState::*)();

    QMetaObject::Connection hook(Signal signal, const QObject* context, Slot slot) const;

private:
    // The trim's clip list is a row of the session's own.
    friend class TrimFacet;
    EditorSession& session() const { return *session_; }
    SessionPart& partOf(std::type_index type, SessionPart::Make make) const;
    void installMaker(std::type_index type, SessionPart::Make make) const;

    EditorSession* session_;
};

} // namespace vido
