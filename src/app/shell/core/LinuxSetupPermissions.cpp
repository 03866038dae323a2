#include "app/shell/core/LinuxSetupPermissions.h"

#include "platform/desktop/DesktopProbes.h"

#include <QCoreApplication>

namespace vido {

bool LinuxSetupPermissions::preflight(SetupPermission permission)
{
    switch (permission) {
    case SetupPermission::Screen: return DesktopProbes::displayAnswers();
    case SetupPermission::Microphone: return DesktopProbes::soundServerHasDefaultSource();
    case SetupPermission::Camera: return DesktopProbes::cameraAvailable();
    case SetupPermission::Input: return DesktopProbes::displayOffersRecord();
    case SetupPermission::Accessibility: return DesktopProbes::accessibilityBusAnswers();
    }
    return false;
}

QCoro::Task<std::optional<QString>> LinuxSetupPermissions::request(SetupPermission permission)
{
    const auto text = [](const char* german) { return QCoreApplication::translate("SetupPermission", german); };
    switch (permission) {
    case SetupPermission::Screen:
        co_return text("Kein X11-Bildschirm erreichbar. BRISKTALLOW Vido nimmt unter einer X11-Sitzung auf.");
    case SetupPermission::Input:
        co_return text("Der X-Server bietet die Erweiterung RECORD nicht an, über die Tasten und Klicks "
                       "erfasst werden.");
    case SetupPermission::Camera:
        co_return text("Keine Kamera gefunden: kein Videogerät unter /dev/video* lässt sich öffnen.");
    case SetupPermission::Microphone:
        if (DesktopProbes::openSettingsPanel(DesktopProbes::Panel::Sound))
            co_return std::nullopt;
        co_return text("Kein Tonserver mit Standard-Eingang erreichbar (PulseAudio oder PipeWire).");
    case SetupPermission::Accessibility:
        if (DesktopProbes::openSettingsPanel(DesktopProbes::Panel::Accessibility))
            co_return std::nullopt;
        co_return text("Der Bedienungshilfen-Bus (AT-SPI) antwortet nicht. Bedienungshilfen in den "
                       "Systemeinstellungen einschalten.");
    }
    co_return std::nullopt;
}

} // namespace vido
