#include "recording/SystemPermissions.h"

#include "platform/a11y/AccessibilityFocus.h"
#include "platform/capture/CaptureService.h"
#include "platform/desktop/DesktopProbes.h"

#include <QDir>

#include <unistd.h>

namespace vido {

QCoro::Task<bool> SystemPermissions::requestMicrophone()
{
    co_return !capture_.microphones().isEmpty();
}

QCoro::Task<bool> SystemPermissions::requestCamera()
{
    const QStringList nodes = QDir(QStringLiteral("/dev")).entryList({QStringLiteral("video*")}, QDir::System);
    co_return std::any_of(nodes.cbegin(), nodes.cend(), [](const QString& node) {
        return ::access(QFile::encodeName(QStringLiteral("/dev/") + node).constData(), R_OK) == 0;
    });
}

bool SystemPermissions::screenCapture() { return DesktopProbes::displayAnswers(); }

bool SystemPermissions::inputMonitoring() { return DesktopProbes::displayOffersRecord(); }

bool SystemPermissions::accessibility()
{
    return AccessibilityFocus::real().trusted();
}

} // namespace vido
