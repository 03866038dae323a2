#pragma once

#include "platform/fs/FileSystem.h"
#include "platform/settings/SettingsStore.h"
#include "store/LibraryRecorder.h"
#include "store/RenameHost.h"

#include <QCoroTask>
#include <QString>
#include <optional>

// Renaming the open project: the package folder moves, and everything that
// points at it follows (the session, the recent projects, the recorder's
// last file, the favourites and the undo history).
namespace vido::ProjectRename {

inline constexpr qsizetype historyLimit = 80;

// Who else follows a package to its new place.
struct Followers {
    LibraryRecorder* recorder = nullptr;
    SettingsStore& settings = SettingsStore::shared();
    FileSystem& fs = FileSystem::real();
};

// The package folder of the open document; none for nothing open or a loose movie.
std::optional<QString> packageURL(const RenameHost& session);
bool canRenameProject(const RenameHost& session);

// Renames to a name typed in the toolbar.
QCoro::Task<> applyProjectName(RenameHost& session, QString typed, Followers followers);
// Moves the open package to `target`; `reason` says which history stack gains the way back.
QCoro::Task<> renameProject(RenameHost& session, QString target, RenameHistory reason, Followers followers);

} // namespace vido::ProjectRename
