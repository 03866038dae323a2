#pragma once

#include "base/Error.h"

namespace vido::media {

// "Die Mediendatei „…“ konnte nicht gelesen werden: …" with a German reason
// for FFmpeg's error code.
Error readError(const QString& path, int ffmpegError);
Error readError(const QString& path, const QString& reason);
// "Die Datei „…“ konnte nicht geschrieben werden: …"
Error writeError(const QString& path, int ffmpegError);

} // namespace vido::media
