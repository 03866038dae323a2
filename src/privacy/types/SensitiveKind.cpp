#include "privacy/types/SensitiveKind.h"

#include <QCoreApplication>

namespace vido {

QString title(SensitiveKind kind)
{
    switch (kind) {
    case SensitiveKind::email: return QCoreApplication::translate("SensitiveKind", "E-Mail");
    case SensitiveKind::phone: return QCoreApplication::translate("SensitiveKind", "Telefonnummer");
    case SensitiveKind::iban: return QCoreApplication::translate("SensitiveKind", "IBAN");
    case SensitiveKind::card: return QCoreApplication::translate("SensitiveKind", "Kartennummer");
    case SensitiveKind::credential: return QCoreApplication::translate("SensitiveKind", "Zugangsdaten oder Token");
    case SensitiveKind::secretURL: return QCoreApplication::translate("SensitiveKind", "URL mit Geheimnis");
    case SensitiveKind::term: return QCoreApplication::translate("SensitiveKind", "Eigener Begriff");
    case SensitiveKind::pattern: return QCoreApplication::translate("SensitiveKind", "Eigenes Muster");
    case SensitiveKind::passwordField: return QCoreApplication::translate("SensitiveKind", "Passwortfeld");
    }
    return {};
}

QString maskedLabel(SensitiveKind kind)
{
    switch (kind) {
    case SensitiveKind::email: return QStringLiteral("•••@•••.••");
    case SensitiveKind::phone: return QStringLiteral("+•• ••• ••••");
    case SensitiveKind::iban:
    case SensitiveKind::card: return QStringLiteral("•••• •••• •••• ••••");
    case SensitiveKind::secretURL: return QStringLiteral("https://•••/…?•••=•••");
    case SensitiveKind::credential:
    case SensitiveKind::term:
    case SensitiveKind::pattern:
    case SensitiveKind::passwordField: return QStringLiteral("••••••••");
    }
    return {};
}

} // namespace vido
