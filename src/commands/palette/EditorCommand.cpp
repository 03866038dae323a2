#include "commands/palette/EditorCommand.h"

#include <QCoreApplication>

namespace vido {

QString EditorCommand::category() const
{
    return tab ? inspectorTitle(*tab) : QCoreApplication::translate("EditorCommand", "Editor");
}

bool actionEnabled(const SessionFacet& session, bool needsProject, const QString& id, bool own)
{
    if (session.busy())
        return false;
    if (needsProject && !session.url())
        return false;
    if (!session.placement())
        return own;
    return (id == QLatin1String("action.cancelPlacement") || id == QLatin1String("action.cropApply")) && own;
}

bool settingEnabled(const SessionFacet& session, const QString& id, bool own)
{
    if (!session.url() || session.busy())
        return false;
    const std::optional<Placement> placement = session.placement();
    if (!placement)
        return own;
    return placement->kind == Placement::Kind::crop && id.startsWith(QLatin1String("framing.crop.")) && own;
}

QString commandSearchText(const QString& germanTitle, const QString& englishTitle, const QString& keywords)
{
    QString list = keywords;
    if (keywords.split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(QLatin1String("loupe")))
        list += QLatin1String(" Lupe magnifier");
    return germanTitle + QLatin1Char(' ') + (englishTitle.isEmpty() ? germanTitle : englishTitle) + QLatin1Char(' ')
        + list;
}

EditorCommand settingCommand(const QString& id, const QString& title, Inspector tab, const QString& keywords,
                             EditorCommand::Test offered, EditorCommand::Action action)
{
    return {.id = id,
            .title = title,
            .tab = tab,
            .keywords = commandSearchText(title, englishSettingTitle(title), keywords),
            .enabled = [id, offered = std::move(offered)](const SessionFacet& session) {
                // The own rule only reads; it is asked only once the common rule allows.
                return settingEnabled(session, id, true) && (!offered || offered(session));
            },
            .action = std::move(action)};
}

} // namespace vido
