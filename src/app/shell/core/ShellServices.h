#pragma once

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

// The editor session as the quit flow and the welcome window see it.
class ShellEditorSession {
public:
    virtual ~ShellEditorSession() = default;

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
    // Asks for a movie or package; true once a chosen file's opening ended.
    virtual QCoro::Task<bool> openVideo() = 0;
    virtual QCoro::Task<> open(QString document) = 0;
};

struct ShellServices {
    ShellEditorSession* editor = nullptr;
    ShellExportQueue* exports = nullptr;
    ShellRecorder* recorder = nullptr;
};

// The decision at a quit request: end at once only when nothing is going on.
bool mayTerminateNow(const ShellServices& services);

} // namespace vido
