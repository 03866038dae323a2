#pragma once

#include <QString>

namespace vido {

// Shows `path` selected in the desktop's file manager (the freedesktop
// FileManager1 call on the session bus); without one, opens its folder.
void revealInFileManager(const QString& path);

} // namespace vido
