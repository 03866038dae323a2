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

void collect(const std::vector<MenuEntry>& entries, QStringList& ids)
{
    for (const MenuEntry& entry : entries) {
        if (entry.kind == MenuEntry::Kind::Command)
            ids.append(entry.command);
        collect(entry.items, ids);
    }
}

} // namespace

const std::vector<MenuSpec>& menuBarLayout()
{
    using namespace CommandIds;
    static const std::vector<MenuSpec> layout = {
        {"BRISKTALLOW Vido", {item(about), item(checkForUpdates), separator(), item(quit)}},
        {"Datei",
         {item(newRecording), item(recordings), item(exports), item(editVideo), separator(), item(saveNow),
          separator(), item(revealInFileManager), item(projectCopy)}},
        {"Bearbeiten", {item(undo), item(redo), separator(), submenu("Ton", {item(newVoiceover), item(transcript)})}},
        {"Ansicht",
         {item(audioWorkshop), item(fitPreview),
          submenu("Vorschauzoom", {item(zoomFit), item(zoomHalf), item(zoomActual), item(zoomDouble)}),
          item(zoomIn), item(zoomOut), item(fullScreen), item(inspector)}},
        {"Aufnahme", {item(scripts)}},
        {"Befehle", {item(commandPalette)}},
        {"Fenster", {item(welcome)}},
    };
    return layout;
}

QStringList menuCommandIds()
{
    QStringList ids;
    for (const MenuSpec& menu : menuBarLayout())
        collect(menu.items, ids);
    return ids;
}

} // namespace vido
