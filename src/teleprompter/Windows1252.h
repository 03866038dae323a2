#pragma once

#include <QByteArray>
#include <QString>

namespace vido {

// Bytes read as Windows-1252; its five unassigned bytes stay C1 controls.
QString windows1252Text(QByteArrayView bytes);

} // namespace vido
