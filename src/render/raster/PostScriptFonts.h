#pragma once

#include <QFont>
#include <QString>

namespace vido {

// The installed font that stands for a stored PostScript font name ("SF Pro",
// "HelveticaNeue-Bold" …) at a pixel size; an unknown name keeps its family
// and leaves the rest to fontconfig.
QFont fontForPostScriptName(const QString& name, int pixelSize);

} // namespace vido
