#include "app/shell/core/MenuLayout.h"

#include "commands/CommandIds.h"

namespace vido {

namespace {

MenuEntry item(const QString& command) { return {MenuEntry::Kind::Command, command, nullptr, {}}; }
MenuEntry separator() { return {MenuEntry::Kind::Separator, {}, nullptr, {}}; }
MenuEntry submenu(const char* title, std::vector<MenuEntry> items)
{
    return {MenuEntry::Kind::Submenu, {}, title, std::move(items)};
}

} // namespace

const std::vector<MenuSpec>& menuBarLayout()
{
    static const std::vector<MenuSpec> layout = {
        {"BRISKTALLOW Vido", {item(CommandIds::about), item(CommandIds::checkForUpdates), separator(), item(quitMenuItem)}},
        {"Datei",
         {item(CommandIds::newRecording), item(CommandIds::recordings), item(CommandIds::exports), item(CommandIds::editVideo), separator(), item(CommandIds::saveNow),
          separator(), item(CommandIds::revealInFileManager), item(CommandIds::projectCopy)}},
        {"Bearbeiten",
         {item(CommandIds::undo), item(CommandIds::redo), separator(), submenu("Ton", {item(CommandIds::newVoiceover), item(CommandIds::transcript)})}},
        {"Ansicht",
         {item(CommandIds::audioWorkshop), item(CommandIds::fitPreview),
          submenu("Vorschauzoom", {item(CommandIds::zoomFit), item(CommandIds::zoomHalf), item(CommandIds::zoomActual), item(CommandIds::zoomDouble)}),
          item(CommandIds::zoomIn), item(CommandIds::zoomOut), item(CommandIds::fullScreen), item(CommandIds::inspector)}},
        {"Aufnahme", {item(CommandIds::scripts)}},
        {"Befehle", {item(CommandIds::commandPalette)}},
        {"Fenster", {item(CommandIds::welcome)}},
    };
    return layout;
}

} // namespace vido
