#include "recording/SystemPermissions.h"

#include "platform/a11y/AccessibilityFocus.h"
#include "platform/capture/CaptureService.h"
#include "platform/input/XcbConnection.h"

#include <QDir>

#include <unistd.h>
#include <xcb/record.h>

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

bool SystemPermissions::screenCapture()
{
    return XcbConnection().ok();
}

bool SystemPermissions::inputMonitoring()
{
    const XcbConnection connection;
    if (!connection.ok())
        return false;
    const xcb_query_extension_reply_t* record = xcb_get_extension_data(connection.get(), &xcb_record_id);
    return record && record->present;
}

bool SystemPermissions::accessibility()
{
    return AccessibilityFocus::real().trusted();
}

} // namespace vido
