#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace vido {

// Lower-case hexadecimal SHA-256 of the bytes: the form of every cache key.
QString sha256Hex(QByteArrayView bytes);
// The raw 32-byte digest.
QByteArray sha256(QByteArrayView bytes);

} // namespace vido
