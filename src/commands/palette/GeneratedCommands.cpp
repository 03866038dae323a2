#include "commands/palette/EditorCommandList.h"

#include "camera/types/VideoFraming.h"
#include "export/session/ExportFacet.h"
#include "export/types/ExportVariant.h"
#include "ui/theme/ShortcutText.h"

#include <QCoreApplication>

namespace vido {

namespace {

QString tr(const char* text) { return QCoreApplication::translate("EditorCommand", text); }

// Always offered, once a project is open and nothing else is going on.
Command generated(SessionFacet session, const QString& id, const QString& title, std::optional<Inspector> tab,
                  const QString& keywords, std::function<void(SessionFacet)> action)
{
    return {.id = id,
            .title = title,
            .run = [session, action = std::move(action)] { action(session); },
            .palette = PaletteEntry{.keywords = keywords, .tab = tab}};
}

} // namespace

void registerGeneratedCommands(CommandRegistry& registry, const SessionFacet& session,
                               const QList<Inspector>& available)
{
    for (const ExportAspect aspect : allExportAspects())
        registry.add(generated(session, QStringLiteral("action.format.") + exportAspectKey(aspect),
                               tr("Format %1 auswählen").arg(title(framingAspect(aspect))), std::nullopt,
                               QStringLiteral("format aspect ratio landscape portrait square seitenverhältnis"),
                               [aspect](SessionFacet s) { ExportFacet(s).setActiveExportAspect(aspect); }));
    for (const Inspector tab : available)
        registry.add(generated(session, QStringLiteral("action.inspector.") + inspectorRawValue(tab),
                               tr("Werkzeug %1 öffnen").arg(inspectorTitle(tab)), tab,
                               inspectorGroupTitle(inspectorGroup(tab)) + QStringLiteral(" inspector tool werkzeug"),
                               [tab](SessionFacet s) { s.setInspector(tab); }));
    for (const EditorInspectorGroup group : allInspectorGroups())
        registry.add(generated(session, QStringLiteral("action.group.") + inspectorGroupRawValue(group),
                               tr("Werkzeuggruppe %1 öffnen").arg(inspectorGroupTitle(group)), std::nullopt,
                               QStringLiteral("group inspector werkzeuggruppe"),
                               [group](SessionFacet s) { s.showInspectorGroup(group); }));
}

QList<EditorCommand> paletteCommands(const CommandRegistry& registry)
{
    QList<EditorCommand> commands;
    for (const Command& command : registry.commands()) {
        if (!command.palette)
            continue;
        const PaletteEntry& entry = *command.palette;
        // A plain key is the editor's own and goes unlabelled, unless another
        // command's key is named as doing the same.
        const Command* keyed = entry.keyOf.isEmpty() ? &command : registry.find(entry.keyOf);
        const bool labelled = keyed && (keyed != &command || !isPlainKey(keyed->shortcut));
        const QString title = command.titleNow();
        // The registered command is bound to its session already.
        commands.append({.id = command.id,
                         .title = title,
                         .tab = entry.tab,
                         .keywords = commandSearchText(title, entry.englishTitle, entry.keywords),
                         .shortcut = labelled ? shortcutText(keyed->shortcut) : QString(),
                         .enabled =
                             [id = command.id, needsProject = entry.needsProject,
                              enabled = command.enabled](const SessionFacet& session) {
                                 // The own rule runs only when the common rule lets it decide.
                                 return actionEnabled(session, needsProject, id, true) && (!enabled || enabled());
                             },
                         .action = [run = command.run](const SessionFacet&) { run(); }});
    }
    return commands;
}

QList<EditorCommand> settingCommands(const QList<CatalogueEntry>& catalogue)
{
    QList<EditorCommand> commands;
    for (const CatalogueEntry& entry : catalogue) {
        const InspectorSetting& setting = entry.setting;
        const QString& id = setting.shape.identifier;
        if (id.isEmpty())
            continue;
        const SettingCommand& command = setting.command;
        EditorCommand::Test offered = command.offered;
        if (!offered) {
            // Offered while the form would show it and let it be changed.
            offered = [visible = setting.visible, enabled = setting.enabled](const SessionFacet& s) {
                return (!visible || visible(s)) && (!enabled || enabled(s));
            };
        }
        commands.append(settingCommand(id, command.title.isEmpty() ? setting.shape.label : command.title,
                                       entry.tab, command.keywords, std::move(offered), command.toggle));
    }
    return commands;
}

QList<EditorCommand> allEditorCommands(const CommandRegistry& registry, const QList<CatalogueEntry>& catalogue)
{
    return paletteCommands(registry) + settingCommands(catalogue);
}

} // namespace vido
