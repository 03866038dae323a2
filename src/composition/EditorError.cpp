#include "composition/EditorError.h"

namespace vido {

EditorError::EditorError(Kind kind)
    : Error(text(kind))
    , kind_(kind)
{
}

QString EditorError::text(Kind kind)
{
    switch (kind) {
    case Kind::unsupportedExport:
        return QStringLiteral("Diese Datei lässt sich nicht als MP4 exportieren.");
    case Kind::noVideo:
        return QStringLiteral("Die Datei enthält keine abspielbare Videospur.");
    case Kind::emptyExport:
        break;
    }
    return QStringLiteral("Im Exportbereich ist kein Bildmaterial übrig.");
}

} // namespace vido
