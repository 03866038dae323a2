#pragma once

#include <QString>

namespace vido::Clipboard {

// Puts a file on the clipboard as file managers and other programs paste
// it: a URI list, the GNOME "copy" form and the path as text.
void copyFile(const QString& path);

} // namespace vido::Clipboard
