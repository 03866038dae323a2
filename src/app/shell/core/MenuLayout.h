#pragma once

#include "commands/CommandRegistry.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace vido {

// One entry of a menu: a command by its id, a separator, or a submenu.
struct MenuEntry {
    enum class Kind { Command, Separator, Submenu };
    Kind kind = Kind::Command;
    QString command;
    const char* title = nullptr; // a submenu's German title
    std::vector<MenuEntry> items;
};

struct MenuSpec {
    const char* title; // German; the application menu carries the product name
    std::vector<MenuEntry> items;
};

// The one menu bar of every window, from the menu places of the registry's
// commands: "BRISKTALLOW Vido", "Datei", "Bearbeiten", "Ansicht", "Aufnahme",
// "Befehle", "Fenster", each left out while it has no item.
std::vector<MenuSpec> menuBarLayout(const CommandRegistry& registry);
// Every command the layout names, in menu order.
QStringList menuCommandIds(const std::vector<MenuSpec>& layout);

} // namespace vido
