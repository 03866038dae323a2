#include "platform/fs/FileSystemError.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstring>

namespace vido {

namespace {

QString describe(int code, const QString& path)
{
    QString reason;
    switch (code) {
    case ENOSPC:
        reason = QCoreApplication::translate("FileSystem", "Auf dem Datenträger ist nicht genug Platz.");
        break;
    case EACCES:
    case EPERM:
        reason = QCoreApplication::translate("FileSystem", "Keine Berechtigung.");
        break;
    case ENOENT:
        reason = QCoreApplication::translate("FileSystem", "Die Datei oder der Ordner existiert nicht.");
        break;
    case EEXIST:
    case ENOTEMPTY:
        reason = QCoreApplication::translate("FileSystem", "Am Ziel existiert bereits etwas.");
        break;
    case EROFS:
        reason = QCoreApplication::translate("FileSystem", "Der Datenträger ist schreibgeschützt.");
        break;
    default:
        reason = QCoreApplication::translate("FileSystem", "Systemfehler %1.").arg(code);
    }
    return QCoreApplication::translate("FileSystem", "Dateizugriff auf „%1“ fehlgeschlagen: %2").arg(path, reason);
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
