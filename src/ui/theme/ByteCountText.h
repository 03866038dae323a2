#pragma once

#include <QString>

namespace vido {

// A file size in decimal units of the current locale, as file managers
// show it: "Null Byte", "512 Byte", "34 KB", "12,3 MB", "1,25 GB".
QString byteCountText(qint64 bytes);

} // namespace vido
