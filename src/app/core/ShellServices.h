#pragma once

#include "base/Uuid.h"
#include "recording/RecorderPhase.h"

#include <QCoroTask>
#include <QList>
#include <QString>

// What the shell needs of the recorder, the editor session and the export
// queue. Their subsystems implement these; until they land the application
// runs with idle stand-ins, and tests pass fakes.
namespace vido {

// Ready, loading and choosing are idle; every other phase counts as recording.
bool isRecorderIdle(RecorderPhase phase);

class ShellRecorder {
public:
    virtual ~ShellRecorder() = default;
    virtual RecorderPhase phase() const = 0;
    virtual QString status() const = 0;
    virtual bool takeSaveFailed() const = 0;
    virtual void cancelCountdown() = 0;
    virtual QCoro::Task<> stopRecording() = 0;
};

enum class ExportState { Waiting, Running, Cancelling, Completed, Cancelled, Failed };

struct ExportEntryState {
    Uuid id;
    ExportState state = ExportState::Waiting;
};

class ShellExportQueue {
public:
    virtual ~ShellExportQueue() = default;
    virtual QList<ExportEntryState> entries() const = 0;
    virtual int activeCount() const = 0; // waiting, running or cancelling
    virtual void cancel(const Uuid& id) = 0;
};

bool isExportActive(ExportState state);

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
};

struct ShellServices {
    ShellEditorSession* editor = nullptr;
    ShellExportQueue* exports = nullptr;
    ShellRecorder* recorder = nullptr;
};

// The decision at a quit request: end at once only when nothing is going on.
bool mayTerminateNow(const ShellServices& services);

} // namespace vido
