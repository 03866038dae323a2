#include "store/EditorAutosave.h"

#include "base/Background.h"
#include "base/Error.h"
#include "store/ProjectSave.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QFutureWatcher>
#include <QPointer>

namespace vido {

EditorAutosave::Writer EditorAutosave::backgroundWriter(FileSystem& fs)
{
    return [&fs](EditingProject project, QString url, std::optional<SaveBaseline> baseline) {
        // Ahead of queued previews and pictures: the edits reach the disk first.
        return startInBackground(
            [&fs, project = std::move(project), url = std::move(url), baseline = std::move(baseline)] {
                SaveResult result;
                try {
                    result.baseline = ProjectMetadata::write(project, url, baseline, fs);
                    result.ok = true;
                } catch (const Error& error) {
                    result.error = error.message();
                }
                return result;
            },
            BackgroundThreads().ahead());
    };
}

EditorAutosave::EditorAutosave(AutosaveHost& host, Writer writer, AutosaveClock& clock, QObject* parent)
    : QObject(parent)
    , host_(host)
    , writer_(std::move(writer))
    , clock_(clock)
    , savedProject_(host.project())
{
}

EditorAutosave::~EditorAutosave()
{
    // Waiters of a save that can no longer finish here learn it failed.
    if (savePromise_) {
        savePromise_->addResult(false);
        savePromise_->finish();
    }
}

void EditorAutosave::adopt(const EditingProject& project, std::optional<SaveBaseline> baseline,
                           std::optional<QDateTime> savedAt)
{
    savedProject_ = project;
    saveBaseline_ = std::move(baseline);
    dirty_ = false;
    saveFailed_ = false;
    lastSavedAt_ = std::move(savedAt);
    cancelTimers();
    emit stateChanged();
}

void EditorAutosave::noteProjectEdit()
{
    ++editRevision_;
    dirty_ = saveTask_ || !(host_.project() == savedProject_);
    scheduleAutosave();
    emit stateChanged();
}

void EditorAutosave::scheduleAutosave()
{
    autosaveIdle_.reset();
    if (!dirty_) {
        autosaveDeadline_.reset();
        return;
    }
    // The deadline is never moved, so a save starts 2 s after the first edit
    // however many follow.
    const auto save = [this] { startSave(false); };
    autosaveIdle_ = clock_.after(saveDelay, save);
    if (!autosaveDeadline_)
        autosaveDeadline_ = clock_.after(saveDelay, save);
}

void EditorAutosave::cancelTimers()
{
    autosaveIdle_.reset();
    autosaveDeadline_.reset();
}

std::optional<QFuture<bool>> EditorAutosave::startSave(bool force)
{
    cancelTimers();
    if (saveTask_) {
        saveQueued_ = true;
        return saveTask_;
    }
    const std::optional<QString> url = host_.url();
    if ((!dirty_ && !force) || !url)
        return std::nullopt;

    const Snapshot snapshot{host_.project(), *url, editRevision_};
    auto* watcher = new QFutureWatcher<SaveResult>(this);
    connect(watcher, &QFutureWatcher<SaveResult>::finished, this, [this, watcher, snapshot] {
        watcher->deleteLater();
        finishSave(snapshot, watcher->result());
    });
    savePromise_ = std::make_shared<QPromise<bool>>();
    savePromise_->start();
    saveTask_ = savePromise_->future();
    watcher->setFuture(writer_(snapshot.project, snapshot.url, saveBaseline_));
    emit stateChanged();
    return saveTask_;
}

void EditorAutosave::finishSave(const Snapshot& snapshot, const SaveResult& result)
{
    const std::shared_ptr<QPromise<bool>> promise = std::move(savePromise_);
    saveTask_.reset();
    const bool queued = std::exchange(saveQueued_, false);

    if (host_.url() != snapshot.url) {
        // The project saved there is no longer open: its result says nothing
        // about the open one, whose changes go to disk at once.
        if (dirty_)
            startSave(false);
    } else if (!result.ok) {
        saveFailed_ = true;
        host_.setStatus(
            QCoreApplication::translate("EditorSession", "Projekt konnte nicht gespeichert werden. ") + result.error);
    } else {
        saveBaseline_ = result.baseline;
        savedProject_ = snapshot.project;
        dirty_ = snapshot.revision != editRevision_;
        lastSavedAt_ = clock_.now();
        saveFailed_ = false;
        if (queued && dirty_)
            startSave(false);
    }
    emit stateChanged();
    promise->addResult(result.ok);
    promise->finish();
}

QCoro::Task<bool> EditorAutosave::saveAndWait(bool force)
{
    QPointer<EditorAutosave> self(this);
    std::optional<QFuture<bool>> task = startSave(force);
    while (task) {
        // Named before it is tested: GCC 12 may resume a coroutine at a wrong
        // address after a co_await that is a condition.
        const bool saved = co_await *task;
        if (!saved)
            co_return false;
        if (!self)
            co_return true;
        task = self->startSave(false);
    }
    co_return true;
}

void EditorAutosave::startAutosave()
{
    if (!autosavePeriodic_)
        armPeriodic();
    scheduleAutosave();
}

void EditorAutosave::armPeriodic()
{
    autosavePeriodic_ = clock_.after(periodicInterval, [this] {
        armPeriodic();
        startSave(false);
    });
}

void EditorAutosave::stopAutosave()
{
    autosavePeriodic_.reset();
    startSave(false);
}

QString EditorAutosave::statusText(const QDateTime& now) const
{
    if (saveFailed_)
        return QCoreApplication::translate("EditorSaveStatus", "Speichern fehlgeschlagen");
    if (dirty_)
        return QCoreApplication::translate("EditorSaveStatus", "Wird gespeichert …");
    if (lastSavedAt_) {
        const qint64 seconds = std::max<qint64>(0, lastSavedAt_->secsTo(now));
        return QCoreApplication::translate("EditorSaveStatus", "Gespeichert · vor %1 s").arg(seconds);
    }
    return QCoreApplication::translate("EditorSaveStatus", "Gespeichert");
}

} // namespace vido

#include "moc_EditorAutosave.cpp"
