#pragma once

#include "editor/session/SessionFacet.h"
#include "editor/session/types/Inspector.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace vido {

// One entry of the editor's command palette: an action, a generated command
// (a format, a tab, a group) or an inspector setting. Made once, never changed.
struct EditorCommand {
    using Test = std::function<bool(const SessionFacet&)>;
    using Action = std::function<void(const SessionFacet&)>;

    QString id;
    QString title; // German
    std::optional<Inspector> tab = {}; // running the command first opens it
    QString keywords = {};              // the search text
    QString shortcut = {};              // a key label, empty for none
    Test enabled = {};                  // none: always
    Action action = {};                 // none: a setting that is revealed

    bool isEnabled(const SessionFacet& session) const { return !enabled || enabled(session); }
    // The tab's title, else "Editor".
    QString category() const;
};

// Actions and generated commands: never while busy, not without a project
// when they need one, and during a placement only cancelling and applying the
// crop go on to their own test.
bool actionEnabled(const SessionFacet& session, bool needsProject, const QString& id, bool own);
// Settings: a project, not busy, no placement except the crop for the crop's
// own settings; then the setting's own test.
bool settingEnabled(const SessionFacet& session, const QString& id, bool own);

// The German title, the English title (the German one again when there is
// none) and the keywords joined by blanks; a keyword list with "loupe" also
// gains "Lupe magnifier".
QString commandSearchText(const QString& germanTitle, const QString& englishTitle, const QString& keywords);
// The English title of a setting's German one; none where the table has none.
QString englishSettingTitle(const QString& germanTitle);

// A setting's command: the search text from its title and keywords, no
// shortcut, `settingEnabled` around its own test.
EditorCommand settingCommand(const QString& id, const QString& title, Inspector tab, const QString& keywords,
                             EditorCommand::Test offered, EditorCommand::Action action);

} // namespace vido
