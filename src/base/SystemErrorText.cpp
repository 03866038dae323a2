#include "base/SystemErrorText.h"

#include <QCoreApplication>
#include <cerrno>

namespace vido {

namespace {

QString tr(const char* text) { return QCoreApplication::translate("SystemError", text); }

} // namespace

QString systemErrorText(int code)
{
    switch (code) {
    case ENOSPC:
    case EDQUOT: return tr("Auf dem Datenträger ist nicht genug Platz.");
    case EACCES:
    case EPERM: return tr("Der Zugriff wurde verweigert.");
    case EROFS: return tr("Der Datenträger ist schreibgeschützt.");
    case ENOENT: return tr("Die Datei oder der Ordner existiert nicht.");
    case EIO: return tr("Der Datenträger konnte nicht gelesen oder beschrieben werden.");
    case EISDIR: return tr("Dort liegt ein Ordner, keine Datei.");
    case ENOTDIR: return tr("Ein Teil des Pfads ist kein Ordner.");
    case EEXIST:
    case ENOTEMPTY: return tr("Am Ziel existiert bereits etwas.");
    case ENAMETOOLONG: return tr("Der Name ist zu lang.");
    case EMFILE:
    case ENFILE: return tr("Es sind zu viele Dateien geöffnet.");
    case ENOMEM: return tr("Der Arbeitsspeicher reicht nicht aus.");
    case EBUSY: return tr("Die Datei wird gerade verwendet.");
    case EXDEV: return tr("Quelle und Ziel liegen auf verschiedenen Datenträgern.");
    case EFBIG: return tr("Die Datei ist zu groß.");
    case ETIMEDOUT: return tr("Der Vorgang hat zu lange gedauert.");
    case ELOOP: return tr("Zu viele symbolische Verknüpfungen verweisen aufeinander.");
    case notRegularFile: return tr("Dort liegt keine gewöhnliche Datei, sondern etwa eine Pipe oder ein Gerät.");
    default: return tr("Das Betriebssystem meldet einen unerwarteten Fehler (Nummer %1).").arg(code);
    }
}

} // namespace vido
