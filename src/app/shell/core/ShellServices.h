#pragma once

#include "ui/theme/PreviewZoom.h"
#include "base/ChangeNotifier.h"
#include "base/Uuid.h"
#include "export/types/ExportQueueStatus.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

// What the shell needs of the recorder, the editor session and the export
// queue. Their subsystems implement these; until they land the application
// runs with idle stand-ins, and tests pass fakes.
namespace vido {

// The recorder's phases as the quit flow tells them apart.
enum class RecorderActivity {
    idle,      // ready, loading or choosing a source
    countdown,
    switching, // starting or pausing
    recording, // recording or paused
    saving,
};

class ShellRecorder {
public:
    virtual ~ShellRecorder() = default;
    virtual RecorderActivity activity() const = 0;
    virtual QString status() const = 0;
    virtual bool takeSaveFailed() const = 0;
    virtual void cancelCountdown() = 0;
    virtual QCoro::Task<> stopRecording() = 0;
};

class ShellExportQueue : public ExportQueueStatus {
public:
    virtual void cancel(const Uuid& id) = 0;
};

class ShellEditorSession {
public:
    virtual ~ShellEditorSession() = default;
    ChangeNotifier changes;

    virtual bool busy() const = 0;
    virtual QString busyActivity() const = 0;
    virtual bool dirty() const = 0;
    virtual bool saveRunning() const = 0; // a project save task is in progress
    virtual QString status() const = 0;
    // Saves unsaved changes (all when `force`) and waits for a save already
    // running; true when the project is saved.
    virtual QCoro::Task<bool> saveAndWait(bool force) = 0;

    // The open document's media file; absent when nothing is open.
    virtual std::optional<QString> url() const = 0;
    // The open project's package; absent when the media file lies in none.
    virtual std::optional<QString> packageURL() const = 0;
    virtual bool placing() const = 0; // something is being placed on the stage
    virtual bool showingCommands() const = 0;
    virtual bool showingTranscript() const = 0;
    virtual int audioTrackCount() const = 0;

    virtual void setShowingCommands(bool showing) = 0;
    virtual void setShowingTranscript(bool showing) = 0;
    virtual void revealInFinder() = 0;
    virtual void editVoiceover(std::optional<Uuid> clip) = 0;
    virtual QCoro::Task<> saveProjectCopy() = 0;
    // Asks for a movie or package; true once a chosen file's opening ended.
    virtual QCoro::Task<bool> openVideo() = 0;
    virtual QCoro::Task<> open(QString document) = 0;
};

// The editor preview's zoom, inspector column and full-screen preview.
class ShellPreviewSettings {
public:
    virtual ~ShellPreviewSettings() = default;
    ChangeNotifier changes;

    virtual PreviewZoom zoom() const = 0;
    virtual void setZoom(PreviewZoom zoom) = 0;
    virtual bool inspectorVisible() const = 0;
    virtual void setInspectorVisible(bool visible) = 0;
    virtual bool isFullScreen() const = 0;
    virtual void toggleFullScreen(ShellEditorSession& editor) = 0;
};

// True while the full-screen preview shows; otherwise only with a project
// open, nothing busy or being placed and the command palette hidden.
bool canToggleFullScreen(const ShellPreviewSettings& preview, const ShellEditorSession& editor);

struct ShellServices {
    ShellEditorSession* editor = nullptr;
    ShellExportQueue* exports = nullptr;
    ShellRecorder* recorder = nullptr;
    ShellPreviewSettings* preview = nullptr;
};

// The decision at a quit request: end at once only when nothing is going on.
bool mayTerminateNow(const ShellServices& services);

} // namespace vido
