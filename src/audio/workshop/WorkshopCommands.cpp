#include "audio/workshop/WorkshopCommands.h"

#include "audio/workshop/core/AudioWorkshopModel.h"
#include "commands/CommandIds.h"

#include <QCoreApplication>

namespace vido {

namespace {

QString title(const char* german) { return QCoreApplication::translate("WorkshopCommands", german); }

} // namespace

void registerWorkshopCommands(CommandRegistry& registry, std::function<AudioWorkshopModel*()> current)
{
    const auto open = [current] { return current() != nullptr; };
    // Each key command runs the workshop's own key rule.
    const struct {
        const QString& id;
        const char* german;
        QKeySequence shortcut;
        QString characters;
        bool command;
    } keys[] = {
        {WorkshopCommandIds::playPause, "Ton-Werkstatt: Abspielen/Pause", QKeySequence(Qt::Key_Space),
         QStringLiteral(" "), false},
        {WorkshopCommandIds::markIn, "Ton-Werkstatt: Auswahlbeginn setzen", QKeySequence(Qt::Key_I),
         QStringLiteral("i"), false},
        {WorkshopCommandIds::markOut, "Ton-Werkstatt: Auswahlende setzen", QKeySequence(Qt::Key_O),
         QStringLiteral("o"), false},
        {WorkshopCommandIds::muteSelection, "Ton-Werkstatt: Auswahl stummschalten", QKeySequence(Qt::Key_Backspace),
         QString(QChar(0x7F)), false},
        {WorkshopCommandIds::zoomIn, "Wellenform vergrößern", QKeySequence(Qt::CTRL | Qt::Key_Equal),
         QStringLiteral("="), true},
        {WorkshopCommandIds::zoomOut, "Wellenform verkleinern", QKeySequence(Qt::CTRL | Qt::Key_Minus),
         QStringLiteral("-"), true},
    };
    for (const auto& key : keys)
        registry.add({.id = key.id,
                      .title = title(key.german),
                      .shortcut = key.shortcut,
                      .run =
                          [current, characters = key.characters, command = key.command] {
                              if (AudioWorkshopModel* model = current())
                                  model->handleKey(characters, command, false);
                          },
                      .enabled = open,
                      .context = CommandContext::workshop});
    const struct {
        const QString& id;
        const char* german;
        bool (AudioWorkshopModel::*get)() const;
        void (AudioWorkshopModel::*set)(bool);
    } switches[] = {{WorkshopCommandIds::loop, "Ton-Werkstatt: Schleife", &AudioWorkshopModel::loop,
                     &AudioWorkshopModel::setLoop},
                    {WorkshopCommandIds::snap, "Ton-Werkstatt: Nulldurchgang", &AudioWorkshopModel::snap,
                     &AudioWorkshopModel::setSnap},
                    {WorkshopCommandIds::original, "Ton-Werkstatt: Original anhören", &AudioWorkshopModel::pinnedBypass,
                     &AudioWorkshopModel::setPinnedBypass}};
    for (const auto& item : switches)
        registry.add({.id = item.id,
                      .title = title(item.german),
                      .run =
                          [current, get = item.get, set = item.set] {
                              if (AudioWorkshopModel* model = current())
                                  (model->*set)(!(model->*get)());
                          },
                      .enabled = open,
                      .context = CommandContext::workshop});
}

std::optional<QString> workshopCommandFor(const QString& characters, bool command, bool shift)
{
    if (command) {
        if (characters == QLatin1String("+") || characters == QLatin1String("="))
            return WorkshopCommandIds::zoomIn;
        if (characters == QLatin1String("-"))
            return WorkshopCommandIds::zoomOut;
        if (characters == QLatin1String("z"))
            return shift ? CommandIds::redo : CommandIds::undo;
        return std::nullopt;
    }
    if (characters == QLatin1String(" "))
        return WorkshopCommandIds::playPause;
    if (characters == QLatin1String("i"))
        return WorkshopCommandIds::markIn;
    if (characters == QLatin1String("o"))
        return WorkshopCommandIds::markOut;
    if (characters == QString(QChar(0x7F)) || characters == QString(QChar(0xF728)))
        return WorkshopCommandIds::muteSelection;
    return std::nullopt;
}

} // namespace vido
