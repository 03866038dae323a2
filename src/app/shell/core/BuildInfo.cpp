#include "app/shell/core/BuildInfo.h"

namespace vido::BuildInfo {

QString version() { return QStringLiteral(VIDO_VERSION); }
QString build() { return QStringLiteral(VIDO_BUILD); }
QString notice() { return QStringLiteral(VIDO_NOTICE); }
QString makerHost() { return QStringLiteral(VIDO_MAKER_HOST); }
QString supportAddress() { return QStringLiteral("support@") + makerHost(); }

} // namespace vido::BuildInfo
