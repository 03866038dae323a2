#pragma once

#include "commands/palette/EditorCommand.h"

#include <QStringList>
#include <chrono>

namespace vido {

class SettingsStore;

// The identifiers of the commands run last, newest first, at most 14.
inline const QString recentEditorCommandsKey = QStringLiteral("recentEditorCommands");
QStringList recentEditorCommands(const SettingsStore& settings);

// Runs a palette command: nothing when it is disabled (false). Otherwise the
// palette closes, the command heads the recent list, its tab opens, a zoom
// setting gets a zoom of a fitting style selected, and then its action runs
// or its setting is revealed: the session's target names it until
// `revealFor` after the last reveal.
bool runEditorCommand(const EditorCommand& command, const SessionFacet& session, SettingsStore& settings,
                      std::chrono::milliseconds revealFor = std::chrono::seconds(2));

} // namespace vido
