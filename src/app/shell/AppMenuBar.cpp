#include "app/shell/AppMenuBar.h"

#include "app/shell/core/MenuCommands.h"
#include "app/shell/core/MenuLayout.h"

#include <QCoreApplication>
#include <QMenuBar>

namespace vido {

namespace {

QString title(const char* german) { return QCoreApplication::translate("AppMenuBar", german); }

void fill(QMenu* menu, const std::vector<MenuEntry>& entries, const MenuCommands& commands)
{
    for (const MenuEntry& entry : entries) {
        switch (entry.kind) {
        case MenuEntry::Kind::Separator: menu->addSeparator(); break;
        case MenuEntry::Kind::Submenu: fill(menu->addMenu(title(entry.title)), entry.items, commands); break;
        case MenuEntry::Kind::Command: menu->addAction(commands.action(entry.command)); break;
        }
    }
}

} // namespace

QMenuBar* buildMenuBar(const MenuCommands& commands, QWidget* parent)
{
    auto* bar = new QMenuBar(parent);
    bool application = true;
    for (const MenuSpec& spec : menuBarLayout(commands.registry())) {
        // The application menu carries the product name as it stands.
        QMenu* menu = bar->addMenu(application ? QString::fromUtf8(spec.title) : title(spec.title));
        application = false;
        fill(menu, spec.items, commands);
    }
    return bar;
}

} // namespace vido
