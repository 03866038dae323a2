#include "app/shell/core/SetupPermission.h"

#include <QCoreApplication>

namespace vido {

const QList<SetupPermission>& allSetupPermissions()
{
    static const QList<SetupPermission> all{SetupPermission::Screen, SetupPermission::Microphone,
                                            SetupPermission::Camera, SetupPermission::Input,
                                            SetupPermission::Accessibility};
    return all;
}

QString setupPermissionTitle(SetupPermission permission)
{
    switch (permission) {
    case SetupPermission::Screen: return QCoreApplication::translate("SetupPermission", "Bildschirmaufnahme");
    case SetupPermission::Microphone: return QCoreApplication::translate("SetupPermission", "Mikrofon");
    case SetupPermission::Camera: return QCoreApplication::translate("SetupPermission", "Kamera");
    case SetupPermission::Input: return QCoreApplication::translate("SetupPermission", "Eingabeüberwachung");
    case SetupPermission::Accessibility: return QCoreApplication::translate("SetupPermission", "Bedienungshilfen");
    }
    return {};
}

QString setupPermissionDetail(SetupPermission permission)
{
    switch (permission) {
    case SetupPermission::Screen:
        return QCoreApplication::translate("SetupPermission", "Bildschirm, Fenster und Systemton aufnehmen.");
    case SetupPermission::Microphone:
        return QCoreApplication::translate("SetupPermission", "Deine Stimme zur Aufnahme hinzufügen.");
    case SetupPermission::Camera:
        return QCoreApplication::translate("SetupPermission", "Dich als Kamerablase aufnehmen.");
    case SetupPermission::Input:
        return QCoreApplication::translate("SetupPermission", "Tastenkürzel während der Aufnahme erfassen.");
    case SetupPermission::Accessibility:
        return QCoreApplication::translate("SetupPermission", "Tipp-Zooms, Schritte und Fenstergrößen ermöglichen.");
    }
    return {};
}

QString setupPermissionSymbol(SetupPermission permission)
{
    switch (permission) {
    case SetupPermission::Screen: return QStringLiteral("display");
    case SetupPermission::Microphone: return QStringLiteral("mic");
    case SetupPermission::Camera: return QStringLiteral("video");
    case SetupPermission::Input: return QStringLiteral("keyboard");
    case SetupPermission::Accessibility: return QStringLiteral("accessibility");
    }
    return {};
}

bool setupPermissionRequiresRestart(SetupPermission permission)
{
    return permission == SetupPermission::Screen || permission == SetupPermission::Input;
}

bool shouldOpenWelcome(bool hasShown, bool screenGranted) { return !(hasShown && screenGranted); }

} // namespace vido
