#pragma once

#include "commands/CommandRegistry.h"
#include "commands/palette/EditorCommand.h"
#include "editor/inspectors/settings/InspectorSetting.h"

namespace vido {

// One per export aspect, per offered tab and per tab group.
void registerGeneratedCommands(CommandRegistry& registry, const SessionFacet& session,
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
