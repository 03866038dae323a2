#pragma once

#include "camera/types/VideoExportSettings.h"
#include "commands/EditorCommand.h"
#include "editor/inspectors/settings/InspectorSetting.h"

#include <functional>

namespace vido {

struct EditingProject;

// Operations the palette's actions call whose owners live outside this
// library; main.cpp fills them. An absent one does nothing (or, for the
// caption test, answers no).
struct EditorCommandServices {
    // Writes the untranslated captions in the format to a file the user picks.
    std::function<void(EditorSession&, CaptionFile)> exportCaptions = {};
    std::function<bool(const EditingProject&)> hasCaptionWords = {};
    std::function<void()> chooseTeamFolder = {};
    std::function<void(EditorSession&)> clearCameraCache = {};
};

// The 56 actions, in their fixed order.
QList<EditorCommand> editorActions(const EditorCommandServices& services);
// One per export aspect, per offered tab and per tab group.
QList<EditorCommand> formatCommands();
QList<EditorCommand> inspectorCommands(const QList<Inspector>& available = availableInspectors());
QList<EditorCommand> groupCommands();
// The catalogue's identifiers in their order, each made from the setting the
// tabs registered under it; identifiers no tab registered are left out.
QList<EditorCommand> settingCommands(const QList<CatalogueEntry>& catalogue);
// The catalogue's identifiers, in the order the palette lists them.
const QStringList& settingCatalogueOrder();

// The palette's one list: actions, formats, tabs, groups, then settings.
QList<EditorCommand> allEditorCommands(const EditorCommandServices& services, const QList<CatalogueEntry>& catalogue,
                                       const QList<Inspector>& available = availableInspectors());

} // namespace vido
