#include "composition/EditorError.h"

#include <QCoreApplication>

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
        return QCoreApplication::translate("EditorError", "Diese Datei lässt sich nicht als MP4 exportieren.");
    case Kind::noVideo:
        return QCoreApplication::translate("EditorError", "Die Datei enthält keine abspielbare Videospur.");
    case Kind::emptyExport:
        break;
    }
    return QCoreApplication::translate("EditorError", "Im Exportbereich ist kein Bildmaterial übrig.");
}

} // namespace vido
