#include "store/ProjectRename.h"

#include "base/Background.h"
#include "base/Error.h"
#include "model/ProjectPackage.h"
#include "store/EditorProjectName.h"
#include "store/RecordingLibrary.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QDir>

namespace vido::ProjectRename {

namespace {

QString renaming() { return QCoreApplication::translate("EditorSession", "Das Projekt wird umbenannt."); }

// The session follows the package unless it already did.
void followMove(RenameHost& session, const QString& from, const QString& to)
{
    if (session.url() == ProjectPackage::recordingURLInPackage(from))
        session.setUrl(ProjectPackage::recordingURLInPackage(to));
}

// The move's error text, empty on success; runs off the main thread. The
// session's new URL is also posted while the package lock is still held: a
// save of the old place that waited for the lock reports after it, so the
// autosave takes it for a place no longer open, not for a failed save. The
// post is dropped with `context` when the rename is over.
QFuture<QString> moveInBackground(RenameHost& session, QObject* context, const QString& from, const QString& to,
                                  FileSystem& fs)
{
    return startInBackground([&session, context, from, to, &fs]() -> QString {
        try {
            EditorProjectName::movePackage(from, to, fs, [&session, context, from, to] {
                QMetaObject::invokeMethod(
                    context, [&session, from, to] { followMove(session, from, to); }, Qt::QueuedConnection);
            });
            return {};
        } catch (const Error& error) {
            return error.message();
        }
    });
}

void recordHistory(RenameHost& session, const QString& previous, RenameHistory reason)
{
    QList<HistoryEntry>& undo = session.undoStack();
    QList<HistoryEntry>& redo = session.redoStack();
    const HistoryEntry back = PackageRename{previous};
    switch (reason) {
    case RenameHistory::edit:
        undo.append(back);
        if (undo.size() > historyLimit)
            undo.removeFirst();
        redo.clear();
        break;
    case RenameHistory::undo:
        undo.removeLast();
        redo.append(back);
        break;
    case RenameHistory::redo:
        redo.removeLast();
        undo.append(back);
        break;
    }
}

} // namespace

std::optional<QString> packageURL(const RenameHost& session)
{
    const std::optional<QString> url = session.url();
    if (!url)
        return std::nullopt;
    const QString document = ProjectPackage::documentURL(*url);
    return ProjectPackage::isPackage(document) ? std::optional(document) : std::nullopt;
}

bool canRenameProject(const RenameHost& session)
{
    return packageURL(session) && !session.busy() && !session.placing() && !session.exporting()
           && !session.analysing();
}

QCoro::Task<> applyProjectName(RenameHost& session, QString typed, Followers followers)
{
    const std::optional<QString> package = packageURL(session);
    if (!package || typed == EditorProjectName::displayName(*package))
        co_return;
    const std::optional<QString> target = EditorProjectName::targetURL(*package, typed);
    if (!target) {
        session.setStatus(QCoreApplication::translate("EditorSession", "Gib einen gültigen Projektnamen ein."));
        co_return;
    }
    co_await renameProject(session, *target, RenameHistory::edit, followers);
}

QCoro::Task<> renameProject(RenameHost& session, QString target, RenameHistory reason, Followers followers)
{
    const std::optional<QString> package = packageURL(session);
    if (!canRenameProject(session) || !package)
        co_return;
    if (QDir::cleanPath(*package) == QDir::cleanPath(target))
        co_return;

    session.setBusy(true, renaming());
    // Named before it is tested: GCC 12 may resume a coroutine at a wrong
    // address after a co_await that is a condition.
    const bool saved = co_await session.saveAndWait(false);
    if (!saved) {
        session.setBusy(false, {});
        co_return;
    }
    const double position = session.position();
    session.pause();

    QObject moving;
    const QString failure = co_await moveInBackground(session, &moving, *package, target, followers.fs);
    if (!failure.isEmpty()) {
        session.setStatus(QCoreApplication::translate("EditorSession", "Das Projekt konnte nicht umbenannt werden. ")
                          + failure);
        session.setBusy(false, {});
        co_return;
    }

    const QString oldMovie = ProjectPackage::recordingURLInPackage(*package);
    const QString newMovie = ProjectPackage::recordingURLInPackage(target);
    followMove(session, *package, target);
    session.addRecentProject(newMovie);
    if (followers.recorder && followers.recorder->lastFile() == oldMovie)
        followers.recorder->setLastFile(newMovie);
    RecordingLibrary::recordingDidMove(oldMovie, newMovie, followers.settings);
    recordHistory(session, *package, reason);
    session.updateUndoAvailability();

    co_await session.reloadPreview(newMovie, position);
    session.setBusy(false, {});
}

} // namespace vido::ProjectRename
