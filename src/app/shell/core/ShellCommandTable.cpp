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
    const auto add = [&](const QString& id, const char* german, MenuPlace place, std::function<void()> run,
                         QKeySequence key = {}) {
        registry.add({.id = id, .title = title(german), .shortcut = key, .run = std::move(run), .menu = place});
    };
    const auto opens = [&](const QString& id, const char* german, MenuPlace place, WindowId window,
                           QKeySequence key = {}) {
        add(id, german, place, [open = s.openWindow, window] { open(window); }, key);
    };
    opens(CommandIds::welcome, "Willkommen", {Menu::window}, WindowId::welcome);
    opens(CommandIds::about, "Über BRISKTALLOW VIDO", {Menu::application}, WindowId::about);
    ReleaseUpdates& updates = s.updates;
    add(CommandIds::checkForUpdates, "Nach Updates suchen …", {Menu::application},
        [&updates] { updates.checkForUpdates(); });
    opens(CommandIds::newRecording, "Neue Aufnahme", {Menu::file}, WindowId::recorder,
          QKeySequence(Qt::CTRL | Qt::Key_N));
    opens(CommandIds::recordings, "Aufnahmen", {Menu::file}, WindowId::library);
    opens(CommandIds::exports, "Exporte", {Menu::file}, WindowId::exports);
    opens(CommandIds::scripts, "Skripte und Teleprompter …", {Menu::recording}, WindowId::scripts);
    ShellEditorSession& editor = s.editor;
    add(CommandIds::editVideo, "Video bearbeiten …", {Menu::file},
        [&editor, open = s.openWindow] { openVideoInEditor(editor, open); }, QKeySequence(Qt::CTRL | Qt::Key_O));
    add(CommandIds::quit, "BRISKTALLOW Vido beenden", {Menu::application, 1}, s.quit,
        QKeySequence(Qt::CTRL | Qt::Key_Q));
}

} // namespace vido
