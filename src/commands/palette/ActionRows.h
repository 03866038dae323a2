#pragma once

#include "commands/CommandRegistry.h"

#include <QCoreApplication>
#include <QList>
#include <functional>
#include <optional>

namespace vido {

// One of the palette's own actions as its owner lists it, on the owner's
// face of the editor session. Titles are marked with
// QT_TRANSLATE_NOOP("EditorCommand", …), the context all of them share.
template <class Facet> struct ActionRow {
    const char* id;
    const char* title;
    const char* englishTitle;
    std::optional<Inspector> tab;
    bool needsProject;
    const char* keywords;
    std::function<bool(const Facet&)> own; // none: always
    std::function<void(const Facet&)> action;
    QString keyOf = {}; // the command whose key does the same
};

// Registers the rows in their order, each as a command the palette offers
// and no menu or key reaches.
template <class Facet>
void registerActionRows(CommandRegistry& registry, const Facet& session, const QList<ActionRow<Facet>>& rows)
{
    for (const ActionRow<Facet>& row : rows)
        registry.add(
            {.id = QString::fromLatin1(row.id),
             .title = QCoreApplication::translate("EditorCommand", row.title),
             .run = [session, action = row.action] { action(session); },
             .enabled = row.own ? std::function<bool()>([session, own = row.own] { return own(session); })
                                : std::function<bool()>(),
             .palette = PaletteEntry{.keywords = QString::fromUtf8(row.keywords),
                                     .tab = row.tab,
                                     .englishTitle = QString::fromUtf8(row.englishTitle),
                                     .needsProject = row.needsProject,
                                     .keyOf = row.keyOf}});
}

} // namespace vido
