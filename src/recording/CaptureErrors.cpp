#include "recording/CaptureErrors.h"

#include <QCoreApplication>

namespace vido {

namespace {
QString text(CaptureOverlayFailure::Case failure)
{
    if (failure == CaptureOverlayFailure::Case::desktopCover)
        return QStringLiteral("Die Desktop-Abdeckung ist für diesen Bildschirm nicht verfügbar. Deaktiviere "
                              "\u201ESchreibtisch-Icons ausblenden\u201C oder wähle den Bildschirm erneut.");
    return QStringLiteral("Wähle den Bildschirm mit der BRISKTALLOW-Quellenauswahl und erlaube die Bildschirmaufnahme, "
                          "damit Sprechernotizen und Desktop-Abdeckung sicher gefiltert werden.");
}
} // namespace

CaptureOverlayFailure::CaptureOverlayFailure(Case failure) : Error(text(failure)), failure_(failure) {}

InputAccessError::InputAccessError() : Error(
    QCoreApplication::translate("CaptureErrors", "Die Eingabeerfassung konnte nicht fortgesetzt werden.")) {}

} // namespace vido
