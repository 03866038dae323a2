#pragma once

#include "commands/CommandRegistry.h"

#include <functional>
#include <optional>

namespace vido {

class AudioWorkshopModel;

namespace WorkshopCommandIds {
inline const QString playPause = QStringLiteral("workshopPlayPause");
inline const QString markIn = QStringLiteral("workshopMarkIn");
inline const QString markOut = QStringLiteral("workshopMarkOut");
inline const QString muteSelection = QStringLiteral("workshopMuteSelection");
inline const QString zoomIn = QStringLiteral("workshopZoomIn");
inline const QString zoomOut = QStringLiteral("workshopZoomOut");
inline const QString loop = QStringLiteral("workshopLoop");
inline const QString snap = QStringLiteral("workshopSnap");
inline const QString original = QStringLiteral("workshopOriginal");
} // namespace WorkshopCommandIds

// The workshop window's commands, acting on the open workshop (`current`,
// none while its window is closed, when they are disabled).
void registerWorkshopCommands(CommandRegistry& registry, std::function<AudioWorkshopModel*()> current);

// The command a workshop key runs: lower-cased characters as the key host
// reads them, with Ctrl (Command) and Shift. Ctrl+Z and Ctrl+Shift+Z are the
// editor's undo and redo.
std::optional<QString> workshopCommandFor(const QString& characters, bool command, bool shift);

} // namespace vido
