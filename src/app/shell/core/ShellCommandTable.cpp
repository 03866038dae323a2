#include "app/shell/core/ShellCommandTable.h"

#include "app/shell/core/ReleaseUpdates.h"
#include "commands/CommandIds.h"

#include <QCoreApplication>

namespace vido {

namespace {

QString title(const char* german) { return QCoreApplication::translate("MenuCommands", german); }

QCoro::Task<> openVideoInEditor(ShellEditorSession& editor, OpenWindow openWindow)
{
    // Named before it is tested: GCC 12 may resume a coroutine at a wrong
    // address after a co_await that is a condition.
    const bool chosen = co_await editor.openVideo();
    if (chosen)
        openWindow(WindowId::editor);
}

} // namespace

void registerShellCommands(CommandRegistry& registry, const ShellCommandServices& s)
{
    const auto opens = [&](const QString& id, const char* german, WindowId window, QKeySequence key = {}) {
        registry.add({id, title(german), key, [open = s.openWindow, window] { open(window); }});
    };
    opens(CommandIds::welcome, "Willkommen", WindowId::welcome);
    opens(CommandIds::about, "Über BRISKTALLOW VIDO", WindowId::about);
    ReleaseUpdates& updates = s.updates;
    registry.add({CommandIds::checkForUpdates, title("Nach Updates suchen …"), {},
                  [&updates] { updates.checkForUpdates(); }});
    opens(CommandIds::newRecording, "Neue Aufnahme", WindowId::recorder, QKeySequence(Qt::CTRL | Qt::Key_N));
    opens(CommandIds::recordings, "Aufnahmen", WindowId::library);
    opens(CommandIds::exports, "Exporte", WindowId::exports);
    opens(CommandIds::scripts, "Skripte und Teleprompter …", WindowId::scripts);
    ShellEditorSession& editor = s.editor;
    registry.add({CommandIds::editVideo, title("Video bearbeiten …"), QKeySequence(Qt::CTRL | Qt::Key_O),
                  [&editor, open = s.openWindow] { openVideoInEditor(editor, open); }});
    registry.add({CommandIds::quit, title("BRISKTALLOW Vido beenden"), QKeySequence(Qt::CTRL | Qt::Key_Q), s.quit});
}

} // namespace vido
