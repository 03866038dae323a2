#include "chapters/ChapterAvailability.h"

namespace vido {

QString chapterAvailabilityMessage(ChapterAvailability availability)
{
    switch (availability) {
    case ChapterAvailability::ready:
        return {};
    case ChapterAvailability::intelligenceOff:
        return QStringLiteral("Aktiviere das lokale Sprachmodell in den Systemeinstellungen des Desktops.");
    case ChapterAvailability::downloading:
        return QStringLiteral(
            "Das lokale Modell ist noch nicht bereit. Prüfe den Download in den Systemeinstellungen des Desktops.");
    case ChapterAvailability::unsupportedDevice:
        break;
    case ChapterAvailability::unsupportedLanguage:
        return QStringLiteral("Das lokale Modell unterstützt die Sprache des Transkripts nicht.");
    }
    return QStringLiteral("Auf diesem Computer ist kein lokales Sprachmodell verfügbar.");
}

} // namespace vido
