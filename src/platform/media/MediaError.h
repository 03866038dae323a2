#pragma once

#include "base/Error.h"

namespace vido::media {

// A German sentence for FFmpeg's error code.
QString errorReason(int ffmpegError);

// "Die Mediendatei „…“ konnte nicht gelesen werden: …" with a German reason
// for FFmpeg's error code.
Error readError(const QString& path, int ffmpegError);
Error readError(const QString& path, const QString& reason);
// "Die Datei „…“ konnte nicht geschrieben werden: …", with the file and the
// code kept so a caller writing through a hidden file can name its own.
class WriteError : public Error {
public:
    WriteError(QString path, int ffmpegError);

    const QString& path() const { return path_; }
    int code() const { return code_; }

private:
    QString path_;
    int code_;
};

} // namespace vido::media
