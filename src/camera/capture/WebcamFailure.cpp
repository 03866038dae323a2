#include "camera/capture/WebcamFailure.h"

namespace vido {

namespace {

QString describe(WebcamFailure::Case failure)
{
    switch (failure) {
    case WebcamFailure::Case::noUSBScreen:
        return QStringLiteral("Das gewählte USB-Gerät ist nicht mehr verfügbar. Verbinde es erneut und suche nach USB-Geräten.");
    case WebcamFailure::Case::noCamera:
        break;
    }
    return QStringLiteral("Die gewählte Kamera ist nicht verfügbar.");
}

} // namespace

WebcamFailure::WebcamFailure(Case failure)
    : Error(describe(failure))
    , failure_(failure)
{
}

} // namespace vido
