#pragma once

#include "app/shell/core/ShellServices.h"

#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>

namespace vido {

// What a command's rules look at: the session and preview as they are now.
struct CommandContext {
    const ShellEditorSession& editor;
    const ShellPreviewSettings& preview;
};

// One thing the user can do, however it is reached: a menu item, a key, and
// later the command palette. ⌘ of the Parts is Ctrl here.
struct Command {
    QString id;
    QString title; // German, translated
    QKeySequence shortcut;
    std::function<void()> run;
    // Absent: always enabled, the title and shortcut never change.
    std::function<bool(const CommandContext&)> enabled = {};
    std::function<QString(const CommandContext&)> currentTitle = {};
    std::function<QKeySequence(const CommandContext&)> currentShortcut = {};

    bool isEnabled(const CommandContext& context) const { return !enabled || enabled(context); }
    QString titleIn(const CommandContext& context) const { return currentTitle ? currentTitle(context) : title; }
    QKeySequence shortcutIn(const CommandContext& context) const
    {
        return currentShortcut ? currentShortcut(context) : shortcut;
    }
};

// The process's commands in registration order; ids are unique.
class CommandRegistry {
public:
    // False (and nothing added) when the id is taken.
    bool add(Command command);

    const QList<Command>& commands() const { return commands_; }
    const Command* find(const QString& id) const;
    // The command a key without Ctrl or Alt runs now: bound to it and enabled.
    const Command* forPlainKey(const QKeySequence& key, const CommandContext& context) const;

private:
    QList<Command> commands_;
};

// A key sequence without Ctrl, Alt or Meta (Shift may be part of it).
bool isPlainKey(const QKeySequence& key);

} // namespace vido
