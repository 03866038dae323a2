#pragma once

#include "platform/fs/FileSystem.h"

#include <QFile>

namespace vido {

// Opens `file` for reading on a regular file of at most `maxBytes`, checked
// as FileSystem::openRegularFile checks it, for readers that stream. The
// errno, or 0.
int openRegularFile(QFile& file, const QString& path, qint64 maxBytes, FileSystem& fs = FileSystem::real());

} // namespace vido
