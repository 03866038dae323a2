#include "commands/EditorCommandList.h"

#include "editor/session/EditorSession.h"
#include "camera/types/VideoFraming.h"
#include "export/types/ExportVariant.h"

#include <QCoreApplication>
#include <QHash>

namespace vido {

namespace {

QString tr(const char* text) { return QCoreApplication::translate("EditorCommand", text); }

// Always offered, once a project is open and nothing else is going on.
Command generated(EditorSession& session, const QString& id, const QString& title, std::optional<Inspector> tab,
                  const QString& keywords, std::function<void(EditorSession&)> action)
{
    return {.id = id,
            .title = title,
            .run = [&session, action = std::move(action)] { action(session); },
            .palette = PaletteEntry{.keywords = keywords, .tab = tab}};
}

// "⇧⌃Z", "Esc": the palette's label of a key.
QString keyLabel(const QKeySequence& key)
{
    if (key.isEmpty())
        return {};
    const QKeyCombination pressed = key[0];
    const Qt::KeyboardModifiers modifiers = pressed.keyboardModifiers();
    QString label;
    if (modifiers & Qt::ShiftModifier)
        label += QStringLiteral("⇧");
    if (modifiers & Qt::AltModifier)
        label += QStringLiteral("⌥");
    if (modifiers & Qt::ControlModifier)
        label += QStringLiteral("⌃");
    return label + QKeySequence(pressed.key()).toString(QKeySequence::PortableText);
}

} // namespace

void registerGeneratedCommands(CommandRegistry& registry, EditorSession& session, const QList<Inspector>& available)
{
    for (const ExportAspect aspect : allExportAspects())
        registry.add(generated(session, QStringLiteral("action.format.") + exportAspectKey(aspect),
                               tr("Format %1 auswählen").arg(title(framingAspect(aspect))), std::nullopt,
                               QStringLiteral("format aspect ratio landscape portrait square seitenverhältnis"),
                               [aspect](EditorSession& s) { s.setActiveExportAspect(aspect); }));
    for (const Inspector tab : available)
        registry.add(generated(session, QStringLiteral("action.inspector.") + inspectorRawValue(tab),
                               tr("Werkzeug %1 öffnen").arg(inspectorTitle(tab)), tab,
                               inspectorGroupTitle(inspectorGroup(tab)) + QStringLiteral(" inspector tool werkzeug"),
                               [tab](EditorSession& s) { s.setInspector(tab); }));
    for (const EditorInspectorGroup group : allInspectorGroups())
        registry.add(generated(session, QStringLiteral("action.group.") + inspectorGroupRawValue(group),
                               tr("Werkzeuggruppe %1 öffnen").arg(inspectorGroupTitle(group)), std::nullopt,
                               QStringLiteral("group inspector werkzeuggruppe"),
                               [group](EditorSession& s) { s.showInspectorGroup(group); }));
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
                         .shortcut = labelled ? keyLabel(keyed->shortcut) : QString(),
                         .enabled =
                             [id = command.id, needsProject = entry.needsProject,
                              enabled = command.enabled](const EditorSession& session) {
                                 // The own rule runs only when the common rule lets it decide.
                                 return actionEnabled(session, needsProject, id, true) && (!enabled || enabled());
                             },
                         .action = [run = command.run](EditorSession&) { run(); }});
    }
    return commands;
}

const QStringList& settingCatalogueOrder()
{
    static const QStringList order = QStringLiteral(
        "steps.language audio.speech audio.duck audio.musicVolume audio.voice audio.noise audio.volume "
        "camera.virtual.color camera.virtual.style camera.matte.trim camera.matte.feather camera.matte.quality "
        "camera.cutout.color camera.cutout.outline camera.cutout.y camera.cutout.x camera.cutout.position "
        "camera.transitionLength camera.transition camera.layout camera.smart camera.shadow camera.borderWidth "
        "camera.border camera.mirror camera.size camera.shape camera.background camera.visible framing.crop.height "
        "framing.crop.width framing.crop.y framing.crop.x framing.crop.format framing.shadow framing.corners "
        "framing.padding framing.backdrop framing.device cover.style framing.aspect keyboard.speech keyboard.speed "
        "keyboard.threshold keyboard.timeout keyboard.opacity keyboard.size keyboard.position keyboard.look "
        "keyboard.visible pointer.loopCamera pointer.loopDuration pointer.loop pointer.volume pointer.sound "
        "pointer.rightColor pointer.rightCustom pointer.clickColor pointer.clickSize pointer.clickStyle pointer.pulse "
        "pointer.size pointer.kind pointer.idle pointer.cameraBlur pointer.blur pointer.smoothing pointer.visible "
        "zoom.loupe.shadow zoom.loupe.color zoom.loupe.border zoom.loupe.magnification zoom.loupe.size "
        "zoom.loupe.follow zoom.loupe.shape zoom.duration zoom.curve zoom.strength zoom.style zoom.enabled "
        "zoom.defaultSpeed zoom.defaultStrength zoom.defaultStyle zoom.visible captions.burn captions.uppercase "
        "captions.outline captions.box captions.accent captions.color captions.size captions.font captions.position "
        "captions.style camera.anchor").split(QLatin1Char(' '));
    return order;
}

QList<EditorCommand> settingCommands(const QList<CatalogueEntry>& catalogue)
{
    QHash<QString, const CatalogueEntry*> byId;
    for (const CatalogueEntry& entry : catalogue)
        byId.insert(entry.setting.shape.identifier, &entry);
    QList<EditorCommand> commands;
    for (const QString& id : settingCatalogueOrder()) {
        const CatalogueEntry* entry = byId.value(id);
        if (!entry)
            continue;
        const InspectorSetting& setting = entry->setting;
        const SettingCommand& command = setting.command;
        EditorCommand::Test offered = command.offered;
        if (!offered) {
            // Offered while the form would show it and let it be changed.
            offered = [visible = setting.visible, enabled = setting.enabled](const EditorSession& s) {
                return (!visible || visible(s)) && (!enabled || enabled(s));
            };
        }
        commands.append(settingCommand(id, command.title.isEmpty() ? setting.shape.label : command.title,
                                       entry->tab, command.keywords, std::move(offered), command.toggle));
    }
    return commands;
}

QList<EditorCommand> allEditorCommands(const CommandRegistry& registry, const QList<CatalogueEntry>& catalogue)
{
    return paletteCommands(registry) + settingCommands(catalogue);
}

} // namespace vido
