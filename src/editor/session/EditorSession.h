#pragma once

#include "editor/session/EditorSessionServices.h"
#include "editor/session/EditorSessionState.h"
#include "editor/session/SessionPart.h"
#include "store/AutosaveHost.h"
#include "store/EditorAutosave.h"
#include "store/RenameHost.h"

#include <QCoroTask>
#include <QRectF>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace vido {

class PreviewPlayer;

// The editor's central model on the main thread: the open project, what the
// views show about it, the undo and redo history and the long operations on
// it. Every edit reaches the document through `setProject`.
class EditorSession : public EditorSessionState,
                      public AutosaveHost,
                      public RenameHost {
    Q_OBJECT
public:
    static constexpr qsizetype undoLimit = 80;

    explicit EditorSession(EditorSessionServices services = {}, QObject* parent = nullptr);
    ~EditorSession() override;

    // The one session of the application, made on first use.
    static EditorSession& shared();
    // Services for `shared()`; call before its first use.
    static void installSharedServices(EditorSessionServices services);

    const EditorSessionServices& services() const { return services_; }
    // The part of `type` a subsystem keeps here, made by `make` on first use.
    // Made by the installed maker of `type` when there is one.
    SessionPart& part(std::type_index type, const SessionPart::Make& make);
    // The maker of the part of `type` from now on; a part already made stays.
    void installPart(std::type_index type, SessionPart::Make make);
    // The first part made so far that is also a `Face`; none before one is.
    template <class Face> Face* partAs() const
    {
        Face* found = nullptr;
        eachPart([&found](SessionPart& made) { found = found ? found : dynamic_cast<Face*>(&made); });
        return found;
    }
    // The preview player, made on first use; none without a player service.
    SessionPlayback* playback();
    EditorAutosave& autosave() { return *autosave_; }

    // --- Edit road and history
    void setEffectGestureActive(bool active);
    void updateUndoAvailability() override;
    void noteProjectEdit();
    void undo();
    void redo();
    // Raised by every install of a document; background work stores its
    // result only under the generation it started with.
    quint64 documentGeneration() const { return documentGeneration_; }

    // --- What the shell's menus and the library read and call
    std::optional<QString> packageURL() const;
    bool canUndo() const { return EditorSessionState::canUndo(); }
    bool canRedo() const { return EditorSessionState::canRedo(); }
    bool showingCommands() const { return EditorSessionState::showingCommands(); }
    int audioTrackCount() const { return EditorSessionState::audioTrackCount(); }
    void setShowingCommands(bool showing) { EditorSessionState::setShowingCommands(showing); }
    void revealInFinder();

    // --- Opening
    QCoro::Task<bool> openVideo();
    QCoro::Task<> open(QString url);

    // --- Output timing of the open project
    double effectiveOutPoint() const;
    double minimumSpan() const;
    MediaTimeRange keptRange() const;
    QList<MediaTimeRange> exportRanges() const;
    double outputDuration() const;
    std::optional<double> thumbnailTime() const;

    // --- Derived values
    QSizeF croppedVideoSize() const;
    void showInspectorGroup(EditorInspectorGroup group);
    void refreshPreview();

    // --- Export aspect, variants and export settings
    // The aspect whose variant the preview shows, kept by the export's part.
    std::optional<ExportAspect> previewedAspect() const;
    // The project and the settings as the previewed aspect's variant makes them.
    EditingProject variantProject() const;
    // The previewed variant as the editor's preview draws it.
    EditingProject stageProject() const;
    VideoExportSettings variantExportSettings() const;

    // --- Preview transport and stage placements, forwarded to the player
    // (made on first use). Non-finite seek times are ignored.
    PreviewPlayer* player();
    void startTimeObserver();
    void stopTimeObserver();
    void togglePlayback();
    // +1 forwards or −1 backwards, faster on each repeat.
    void shuttle(float direction);
    // Whole frames forward (positive) or back.
    void step(int frames);
    void seek(double seconds);
    // Plays start…end of the source once; non-finite or empty ranges are ignored.
    void previewRange(double start, double end);
    void beginPlacement(const Placement& placement);
    void endPlacement();
    // Hands the rectangle drawn on the stage (normalised, y down) to the
    // parts until one places the running placement; a non-finite rectangle
    // is ignored.
    void commitPlacement(const QRectF& rect);

    // --- Save state (kept by the autosave)
    bool dirty() const { return autosave_->dirty(); }
    bool saveFailed() const override { return autosave_->saveFailed(); }
    std::optional<QDateTime> lastSavedAt() const override { return autosave_->lastSavedAt(); }
    const EditingProject& savedProject() const { return autosave_->savedProject(); }
    const std::optional<SaveBaseline>& saveBaseline() const { return autosave_->saveBaseline(); }
    quint64 editRevision() const { return autosave_->editRevision(); }
    bool saveQueued() const { return autosave_->saveQueued(); }
    QCoro::Task<bool> saveAndWait(bool force) override;

    // --- The hosts the store and the shell see
    const EditingProject& project() const override { return EditorSessionState::project(); }
    std::optional<QString> url() const override { return EditorSessionState::url(); }
    using EditorSessionState::setUrl;
    void setUrl(const QString& movie) override { EditorSessionState::setUrl(movie); }
    void setStatus(const QString& status) override { EditorSessionState::setStatus(status); }
    QString status() const { return EditorSessionState::status(); }
    bool busy() const override { return EditorSessionState::busy(); }
    QString busyActivity() const { return EditorSessionState::busyActivity(); }
    using EditorSessionState::setBusy;
    // The activity text first when starting, last when ending.
    void setBusy(bool busy, const QString& activity) override;
    bool isBusy() const { return busy(); }
    bool saveRunning() const { return autosave_->saving(); }
    bool placing() const override { return placement().has_value(); }
    bool exporting() const override;
    bool analysing() const override;
    double position() const override { return EditorSessionState::position(); }
    void pause() override;
    void addRecentProject(const QString& movie) override;
    using EditorSessionState::redoStack;
    using EditorSessionState::undoStack;
    QList<HistoryEntry>& undoStack() override { return undoStack_; }
    QList<HistoryEntry>& redoStack() override { return redoStack_; }
    QCoro::Task<> reloadPreview(QString movie, double position) override;

protected:
    void inspectorWritten(const Inspector& previous) override;
    void urlWritten(const std::optional<QString>& previous) override;
    // A document with a number that cannot be stored (NaN, ±∞) is refused
    // whole: it would make every later save fail.
    bool projectAcceptable(const EditingProject& value) const override;
    void projectWritten(const EditingProject& previous) override;

private:
    struct Opened;
    void stepHistory(bool undoing);
    void applyHistoryProject(EditingProject document);
    void scheduleRefresh(bool effectChainsChanged);
    void endBusy(const std::optional<QString>& message);
    void load(Opened opened);
    void eachPart(const std::function<void(SessionPart&)>& visit) const;

    EditorSessionServices services_;
    std::unique_ptr<EditorAutosave> autosave_;
    std::unique_ptr<PlaybackHost> playbackHost_;
    std::unique_ptr<SessionPlayback> playback_;
    quint64 documentGeneration_ = 0;
    std::vector<std::pair<std::type_index, SessionPart::Make>> makers_;
    // Declared last: parts stop their work before the rest goes.
    std::vector<std::pair<std::type_index, std::unique_ptr<SessionPart>>> parts_;
};

// Seconds as a media time at timescale 60000.
MediaTime editorTime(double seconds);

} // namespace vido
