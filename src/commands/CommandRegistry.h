#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>

namespace vido {

// Where a command's shortcut acts: everywhere, or only in the editor window,
// its timeline block, a stage (the editor's or the full-screen preview) or a
// sheet. Shortcuts must be unique within one context and across contexts
// that are active together.
enum class CommandContext { application, editorWindow, timeline, stage, sheet };

// One thing the user can do, however it is reached: a menu item, a key, and
// later the command palette. ⌘ of the Parts is Ctrl here.
struct Command {
    QString id; // one of CommandIds
    QString title; // German, translated
    QKeySequence shortcut;
    std::function<void()> run;
    // Absent: always enabled, the title and shortcut never change.
    std::function<bool()> enabled = {};
    std::function<QString()> currentTitle = {};
    std::function<QKeySequence()> currentShortcut = {};
    CommandContext context = CommandContext::application;
    // A held key runs it again (the arrows), where the context allows repeats.
    bool repeats = false;

    bool isEnabled() const { return !enabled || enabled(); }
    QString titleNow() const { return currentTitle ? currentTitle() : title; }
    QKeySequence shortcutNow() const { return currentShortcut ? currentShortcut() : shortcut; }
};

// The process's commands in registration order; ids are unique.
class CommandRegistry {
public:
    // False (and nothing added) when the id is taken.
    bool add(Command command);

    const QList<Command>& commands() const { return commands_; }
    const Command* find(const QString& id) const;
    // Runs the command when it is enabled now; false when it is absent or
    // disabled. Menus, keys and the palette all come through here.
    bool run(const QString& id) const;
    // The enabled command a key without Ctrl, Alt or Meta runs in one of the
    // active contexts; a repeated key only finds commands that repeat.
    const Command* forPlainKey(QKeyCombination key, const QList<CommandContext>& active,
                               bool autoRepeat = false) const;

private:
    QList<Command> commands_;
};

// A key sequence without Ctrl, Alt or Meta (Shift may be part of it).
bool isPlainKey(const QKeySequence& key);

} // namespace vido
