#pragma once

#include "commands/CommandRegistry.h"
#include "commands/EditorCommand.h"
#include "editor/inspectors/settings/InspectorSetting.h"
#include "export/types/VideoExportSettings.h"

#include <functional>

namespace vido {

struct EditingProject;

// Operations the palette's actions call whose owners live outside this
// library; main.cpp fills them. An absent one does nothing (the team
// folder's says so in the status line; the caption test answers no).
struct EditorCommandServices {
    // Writes the untranslated captions in the format to a file the user picks.
    std::function<void(EditorSession&, CaptionFile)> exportCaptions = {};
    std::function<bool(const EditingProject&)> hasCaptionWords = {};
    std::function<void()> chooseTeamFolder = {};
};

// The palette's own actions, in their fixed order, on the session; the
// commands of menus and keys carry their palette entries themselves.
void registerEditorActions(CommandRegistry& registry, EditorSession& session, const EditorCommandServices& services);
// One per export aspect, per offered tab and per tab group.
void registerGeneratedCommands(CommandRegistry& registry, EditorSession& session,
                               const QList<Inspector>& available = availableInspectors());
// The registry's commands the palette offers, in their registration order,
// each under the common rule of actions before its own.
QList<EditorCommand> paletteCommands(const CommandRegistry& registry);
// One command per setting of the catalogue that has an identifier, in the
// catalogue's order: the tabs' lists as they registered them.
QList<EditorCommand> settingCommands(const QList<CatalogueEntry>& catalogue);

// The palette's one list: the registry's commands it offers, then the settings.
QList<EditorCommand> allEditorCommands(const CommandRegistry& registry, const QList<CatalogueEntry>& catalogue);

} // namespace vido
