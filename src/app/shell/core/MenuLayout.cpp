#include "app/shell/core/MenuLayout.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace vido {

namespace {

const char* menuTitle(Menu menu)
{
    switch (menu) {
    case Menu::application: return "BRISKTALLOW Vido";
    case Menu::file: return "Datei";
    case Menu::edit: return "Bearbeiten";
    case Menu::view: return "Ansicht";
    case Menu::recording: return "Aufnahme";
    case Menu::commands: return "Befehle";
    case Menu::window: return "Fenster";
    }
    return "";
}

void collect(const std::vector<MenuEntry>& entries, QStringList& ids)
{
    for (const MenuEntry& entry : entries) {
        if (entry.kind == MenuEntry::Kind::Command)
            ids.append(entry.command);
        collect(entry.items, ids);
    }
}

} // namespace

std::vector<MenuSpec> menuBarLayout(const CommandRegistry& registry)
{
    std::vector<MenuSpec> bar;
    for (const Menu menu : allMenus) {
        std::map<int, std::vector<MenuEntry>> groups;
        for (const Command& command : registry.commands()) {
            if (!command.menu || command.menu->menu != menu)
                continue;
            std::vector<MenuEntry>& group = groups[command.menu->group];
            MenuEntry item{MenuEntry::Kind::Command, command.id, nullptr, {}};
            const char* submenu = command.menu->submenu;
            if (!submenu) {
                group.push_back(std::move(item));
                continue;
            }
            const auto held = std::ranges::find_if(group, [submenu](const MenuEntry& entry) {
                return entry.kind == MenuEntry::Kind::Submenu && std::strcmp(entry.title, submenu) == 0;
            });
            if (held == group.end())
                group.push_back({MenuEntry::Kind::Submenu, {}, submenu, {std::move(item)}});
            else
                held->items.push_back(std::move(item));
        }
        if (groups.empty())
            continue;
        MenuSpec spec{menuTitle(menu), {}};
        for (auto& [rank, items] : groups) {
            if (!spec.items.empty())
                spec.items.push_back({MenuEntry::Kind::Separator, {}, nullptr, {}});
            std::ranges::move(items, std::back_inserter(spec.items));
        }
        bar.push_back(std::move(spec));
    }
    return bar;
}

QStringList menuCommandIds(const std::vector<MenuSpec>& layout)
{
    QStringList ids;
    for (const MenuSpec& menu : layout)
        collect(menu.items, ids);
    return ids;
}

} // namespace vido
