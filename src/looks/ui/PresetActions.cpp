#include "looks/ui/PresetActions.h"

#include "commands/palette/ActionRows.h"
#include "looks/ui/PresetPanel.h"

namespace vido {

void registerPresetActions(CommandRegistry& registry, LooksFacet session, PresetLibrary& presets,
                           std::function<QWidget*()> editorWindow)
{
    registerActionRows(registry, session, QList<ActionRow<LooksFacet>>{
        {"action.presets", QT_TRANSLATE_NOOP("EditorCommand", "Design-Vorlagen öffnen …"), "Open Presets …",
         Inspector::framing, false, "presets team look brand import export vorlage", {},
         [](const LooksFacet& s) { s.setShowingPresets(true); }},
        {"action.teamFolder", QT_TRANSLATE_NOOP("EditorCommand", "Team-Preset-Ordner auswählen …"),
         "Choose Team Preset Folder …", std::nullopt, false, "icloud onedrive sync folder team preset", {},
         [&presets, editorWindow = std::move(editorWindow)](const LooksFacet&) {
             chooseTeamFolder(presets, editorWindow());
         }},
    });
}

} // namespace vido
