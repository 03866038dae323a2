#include "platform/fs/FileSystemError.h"

#include "base/SystemErrorText.h"

#include <QCoreApplication>

namespace vido {

namespace {

QString describe(int code, const QString& path)
{
    return QCoreApplication::translate("FileSystem", "Dateizugriff auf „%1“ fehlgeschlagen: %2")
        .arg(path, systemErrorText(code));
}

} // namespace

FileSystemError::FileSystemError(int code, QString call, QString path)
    : Error(describe(code, path))
    , code_(code)
    , call_(std::move(call))
    , path_(std::move(path))
{
}

void throwIfFailed(int code, const char* call, const QString& path)
{
    if (code != 0)
        throw FileSystemError(code, QString::fromLatin1(call), path);
}

} // namespace vido
