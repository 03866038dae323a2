#include "commands/palette/CommandRun.h"

#include "commands/palette/PaletteFacet.h"
#include "commands/palette/PalettePart.h"
#include "editor/session/ZoomFacet.h"
#include "platform/settings/SettingsStore.h"

namespace vido {

namespace {

constexpr qsizetype recentLimit = 14;

// A zoom setting of one style wants a zoom of that style selected; the
// defaults and the project's switch need none.
void selectFittingZoom(ZoomFacet session, const QString& id)
{
    if (!id.startsWith(QLatin1String("zoom.")) || id.startsWith(QLatin1String("zoom.default"))
        || id == QLatin1String("zoom.visible"))
        return;
    std::optional<ZoomSegment::Style> wanted;
    if (id.startsWith(QLatin1String("zoom.loupe.")))
        wanted = ZoomSegment::Style::loupe;
    else if (id == QLatin1String("zoom.strength") || id == QLatin1String("zoom.curve"))
        wanted = ZoomSegment::Style::fullscreen;
    const std::optional<ZoomSegment> selected = session.selectedZoom();
    if (selected && (!wanted || selected->resolvedStyle() == *wanted))
        return;
    for (const ZoomSegment& zoom : session.sortedZooms())
        if (!wanted || zoom.resolvedStyle() == *wanted) {
            session.selectZoom(zoom.id, false);
            return;
        }
}

} // namespace

QStringList recentEditorCommands(const SettingsStore& settings)
{
    return settings.stringListValue(recentEditorCommandsKey).value_or(QStringList());
}

bool runEditorCommand(const EditorCommand& command, const SessionFacet& session, SettingsStore& settings,
                      std::chrono::milliseconds revealFor)
{
    if (!command.isEnabled(session))
        return false;
    PaletteFacet(session).setShowingCommands(false);
    QStringList recent = recentEditorCommands(settings);
    recent.removeAll(command.id);
    recent.prepend(command.id);
    settings.setStringList(recentEditorCommandsKey, recent.mid(0, recentLimit));
    if (command.tab)
        session.setInspector(*command.tab);
    selectFittingZoom(session, command.id);
    if (command.action)
        command.action(session);
    else
        session.part<PalettePart>().revealSetting(command.id, revealFor);
    return true;
}

} // namespace vido
