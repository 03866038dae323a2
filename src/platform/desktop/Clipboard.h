#pragma once

#include <QByteArray>
#include <QString>

namespace vido::Clipboard {

// Puts a file on the clipboard as file managers and other programs paste
// it: a URI list, the GNOME "copy" form and the path as text.
void copyFile(const QString& path);

// Replaces the whole clipboard by `bytes` under the one type `mimeType`.
void setData(const QString& mimeType, const QByteArray& bytes);
// What the clipboard holds under `mimeType`; empty when nothing.
QByteArray data(const QString& mimeType);

} // namespace vido::Clipboard
