#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace vido {

// The application's own line symbols by name ("display", "mic", "video",
// "keyboard", "accessibility", "play", "film", "checkmark"), drawn from SVG
// in `color`. An unknown name gives a null icon.
QIcon symbolIcon(const QString& name, const QColor& color, int size = 16);

} // namespace vido
