#pragma once

#include "base/Error.h"

namespace vido {

// A failed system call: its errno, the call and the path, with a German text.
class FileSystemError : public Error {
public:
    FileSystemError(int code, QString call, QString path);

    int code() const { return code_; }
    const QString& call() const { return call_; }
    const QString& path() const { return path_; }

private:
    int code_;
    QString call_;
    QString path_;
};

// Throws FileSystemError when `code` is not 0.
void throwIfFailed(int code, const char* call, const QString& path);

} // namespace vido
