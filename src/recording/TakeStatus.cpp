#include "recording/TakeStatus.h"

#include <cmath>

namespace vido {

QString TakeStatus::text() const
{
    QString text = interruptedMessage ? QStringLiteral("Aufnahme unterbrochen und gespeichert. ") + *interruptedMessage
                                      : QStringLiteral("Aufnahme gespeichert.");
    if (levelingError)
        text += QStringLiteral(" Der Originalton wurde beibehalten. ") + *levelingError;
    else if (soundRaised)
        text += QStringLiteral(" Der Ton wurde angehoben.");
    switch (video) {
    case Video::unchecked:
        text += QStringLiteral(" Die Auflösung der Datei konnte nicht geprüft werden.");
        break;
    case Video::missing:
        text += QStringLiteral(" Die Datei enthält keine Videospur.");
        break;
    case Video::sized:
        // Rounded half away from zero for the text; compared unrounded.
        text += QStringLiteral(" Video: %1 × %2 px.")
                    .arg(std::lround(naturalSize.width()))
                    .arg(std::lround(naturalSize.height()));
        if (pendingSize && (naturalSize.width() != pendingSize->width() || naturalSize.height() != pendingSize->height()))
            text += QStringLiteral(" Die Auflösung weicht von der gewählten Einstellung ab.");
        break;
    }
    if (droppedFrames == 1)
        text += QStringLiteral(" 1 Bild wurde ausgelassen, weil der Computer nicht Schritt hielt.");
    else if (droppedFrames > 1)
        text += QStringLiteral(" %1 Bilder wurden ausgelassen, weil der Computer nicht Schritt hielt.").arg(droppedFrames);
    if (cameraMissing)
        text += QStringLiteral(" Keine separate Kameraspur gespeichert.");
    if (saveFailed)
        text += QStringLiteral(" Projektdaten konnten nicht gespeichert werden.");
    return text;
}

} // namespace vido
