#pragma once

#include "base/ChangeNotifier.h"
#include "editor/session/types/Inspector.h"

#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace vido {

// Where a command's shortcut acts: everywhere, or only in the editor window,
// its timeline block, a stage (the editor's or the full-screen preview), a
// sheet or the audio workshop's window (whose keys go before the
// application's there). Shortcuts must be unique within one context and
// across contexts that are active together.
enum class CommandContext { application, editorWindow, timeline, stage, sheet, workshop };

// How the editor's command palette offers a command. The palette shows the
// command's own shortcut unless it is a plain key, or that of `keyOf` when a
// key of another command does the same.
struct PaletteEntry {
    QString keywords;                  // the search words; both titles join them
    std::optional<Inspector> tab = {}; // opened before the command runs
    QString englishTitle = {};         // searched too; none: the German title counts twice
    bool needsProject = true;          // offered only with a project open
    QString keyOf = {};
};

// The menus of the menu bar, in its order.
enum class Menu { application, file, edit, view, recording, commands, window };
inline constexpr Menu allMenus[] = {Menu::application, Menu::file,     Menu::edit,  Menu::view,
                                    Menu::recording,   Menu::commands, Menu::window};

// Where a command stands in the menu bar: its menu, its group there (the
// groups follow in ascending order between separators, a group's items in
// registration order) and the German title of its submenu in the group, if
// any (the submenu stands where its first item would).
struct MenuPlace {
    Menu menu;
    int group = 0;
    const char* submenu = nullptr;
};

// One thing the user can do, however it is reached: a menu item, a key or
// the editor's command palette.
struct Command {
    QString id; // unique; a palette command's is stored in the recent list
    QString title; // German, translated
    QKeySequence shortcut = {}; // none: reached from menus and the palette only
    std::function<void()> run;
    // Absent: always enabled, the title and shortcut never change.
    std::function<bool()> enabled = {};
    std::function<QString()> currentTitle = {};
    std::function<QKeySequence()> currentShortcut = {};
    CommandContext context = CommandContext::application;
    // A held key runs it again (the arrows), where the context allows repeats.
    bool repeats = false;
    // Absent: the palette does not offer it.
    std::optional<PaletteEntry> palette = {};
    // Absent: no menu item.
    std::optional<MenuPlace> menu = {};

    bool isEnabled() const { return !enabled || enabled(); }
    QString titleNow() const { return currentTitle ? currentTitle() : title; }
    QKeySequence shortcutNow() const { return currentShortcut ? currentShortcut() : shortcut; }
};

// The process's commands in registration order; ids are unique.
class CommandRegistry {
public:
    // Published by whoever registers a rule, title or shortcut when what it
    // reads changed; the menus follow.
    ChangeNotifier changes;

    // False (and nothing added) when the id is taken.
    bool add(Command command);

    const QList<Command>& commands() const { return commands_; }
    const Command* find(const QString& id) const;
    // Runs the command when it is reachable now; false when it is absent,
    // disabled or covered. Menus, keys and buttons come through here.
    bool run(const QString& id) const;
    // While `covered` answers true, an overlay over these contexts (the
    // palette over the editor) has the keys: their commands are not reachable
    // by key, menu or button, though their rules may allow them.
    void coverWhile(const QList<CommandContext>& contexts, std::function<bool()> covered);
    // Enabled by its rule and not covered.
    bool reachable(const Command& command) const;
    // The reachable command a key without Ctrl, Alt or Meta runs in one of the
    // active contexts; a repeated key only finds commands that repeat. The
    // keypad's keys are the main keys.
    const Command* forPlainKey(QKeyCombination key, const QList<CommandContext>& active,
                               bool autoRepeat = false) const;

private:
    struct Cover {
        QList<CommandContext> contexts;
        std::function<bool()> covered;
    };
    QList<Command> commands_;
    QList<Cover> covers_;
};

// A key sequence without Ctrl, Alt or Meta (Shift may be part of it).
bool isPlainKey(const QKeySequence& key);

} // namespace vido
