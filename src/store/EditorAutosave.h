#pragma once

#include "platform/fs/FileSystem.h"
#include "store/AutosaveClock.h"
#include "store/AutosaveHost.h"
#include "store/SaveBaseline.h"

#include <QCoroTask>
#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QPromise>
#include <functional>
#include <memory>
#include <optional>

namespace vido {

// The save state of the open project: saves it in the background 2 s after
// the first edit since the last save started, every minute while the editor
// window is open and when it closes, one save at a time. Lives on the main
// thread; only the writer's work runs elsewhere and gets value copies.
class EditorAutosave : public QObject {
    Q_OBJECT
public:
    // What a save work produced: the next baseline (none for a loose movie)
    // or the error's text.
    struct SaveResult {
        bool ok = false;
        std::optional<SaveBaseline> baseline;
        QString error;
    };
    using Writer =
        std::function<QFuture<SaveResult>(EditingProject project, QString url, std::optional<SaveBaseline> baseline)>;

    static constexpr std::chrono::milliseconds saveDelay{2000};
    static constexpr std::chrono::milliseconds periodicInterval{60000};

    // `ProjectMetadata::write` on the thread pool at low priority.
    static Writer backgroundWriter(FileSystem& fs = FileSystem::real());

    explicit EditorAutosave(AutosaveHost& host, Writer writer = backgroundWriter(),
                            AutosaveClock& clock = AutosaveClock::real(), QObject* parent = nullptr);
    ~EditorAutosave() override;

    // A project was loaded: it and its baseline are what is on disk, last
    // written at `savedAt` (none when unknown).
    void adopt(const EditingProject& project, std::optional<SaveBaseline> baseline,
               std::optional<QDateTime> savedAt = std::nullopt);

    void noteProjectEdit();
    void scheduleAutosave();
    // The running save (true on success), or none when nothing was started.
    std::optional<QFuture<bool>> startSave(bool force);
    // True once every change made before the call is on disk.
    QCoro::Task<bool> saveAndWait(bool force);
    void startAutosave();
    void stopAutosave();

    bool dirty() const { return dirty_; }
    bool saveFailed() const { return saveFailed_; }
    std::optional<QDateTime> lastSavedAt() const { return lastSavedAt_; }
    quint64 editRevision() const { return editRevision_; }
    bool saving() const { return saveTask_.has_value(); }
    bool saveQueued() const { return saveQueued_; }
    bool timersArmed() const { return autosaveIdle_ || autosaveDeadline_; }
    const EditingProject& savedProject() const { return savedProject_; }
    const std::optional<SaveBaseline>& saveBaseline() const { return saveBaseline_; }

    // The text of the save status view at `now`.
    QString statusText(const QDateTime& now) const;

signals:
    void stateChanged();

private:
    struct Snapshot {
        EditingProject project;
        QString url;
        quint64 revision;
    };
    void cancelTimers();
    void armPeriodic();
    void finishSave(const Snapshot& snapshot, const SaveResult& result);

    AutosaveHost& host_;
    Writer writer_;
    AutosaveClock& clock_;

    EditingProject savedProject_;
    std::optional<SaveBaseline> saveBaseline_;
    quint64 editRevision_ = 0;
    bool dirty_ = false;
    bool saveFailed_ = false;
    std::optional<QDateTime> lastSavedAt_;
    std::optional<QFuture<bool>> saveTask_;
    std::shared_ptr<QPromise<bool>> savePromise_;
    bool saveQueued_ = false;
    std::unique_ptr<AutosaveClock::Timer> autosaveIdle_;
    std::unique_ptr<AutosaveClock::Timer> autosaveDeadline_;
    std::unique_ptr<AutosaveClock::Timer> autosavePeriodic_;
};

} // namespace vido
