#pragma once

#include "model/EditingProject.h"

#include <QString>
#include <variant>

namespace vido {

// A package folder that stepping over the entry renames the open package to.
struct PackageRename {
    QString package;
    bool operator==(const PackageRename&) const = default;
};

// One entry of the editor's undo or redo history: a whole earlier project,
// or a package rename.
using HistoryEntry = std::variant<EditingProject, PackageRename>;

// Why a rename runs.
enum class RenameHistory { edit, undo, redo };

} // namespace vido
