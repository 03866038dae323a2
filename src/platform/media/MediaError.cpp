#include "platform/media/MediaError.h"

#include <QCoreApplication>
#include <QFileInfo>

extern "C" {
#include <libavutil/error.h>
}

namespace vido::media {

namespace {

QString reasonOf(int error)
{
    switch (error) {
    case AVERROR(ENOENT):
        return QStringLiteral("Die Datei fehlt.");
    case AVERROR(EACCES):
        return QCoreApplication::translate("MediaError", "Der Zugriff wurde verweigert.");
    case AVERROR_EXIT:
        return QCoreApplication::translate("MediaError", "Der Vorgang wurde abgebrochen.");
    case AVERROR_INVALIDDATA:
        return QCoreApplication::translate("MediaError", "Das Format ist unbekannt oder die Datei ist beschädigt.");
    case AVERROR_DECODER_NOT_FOUND:
        return QCoreApplication::translate("MediaError", "Für das Format fehlt ein Decoder.");
    case AVERROR(ENOSPC):
        return QCoreApplication::translate("MediaError", "Der Speicherplatz reicht nicht aus.");
    case AVERROR_ENCODER_NOT_FOUND:
        return QCoreApplication::translate("MediaError", "Für das Format fehlt ein Encoder.");
    case AVERROR_STREAM_NOT_FOUND:
        return QCoreApplication::translate("MediaError", "Die Spur fehlt in der Datei.");
    default:
        break;
    }
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return QStringLiteral("Fehler %1 (%2).").arg(error).arg(QString::fromUtf8(text));
}

} // namespace

Error readError(const QString& path, const QString& reason)
{
    return Error(QCoreApplication::translate("MediaError", "Die Mediendatei „%1“ konnte nicht gelesen werden: %2")
                     .arg(QFileInfo(path).fileName(), reason));
}

Error readError(const QString& path, int ffmpegError)
{
    return readError(path, reasonOf(ffmpegError));
}

Error writeError(const QString& path, int ffmpegError)
{
    return Error(QCoreApplication::translate("MediaError", "Die Datei „%1“ konnte nicht geschrieben werden: %2")
                     .arg(QFileInfo(path).fileName(), reasonOf(ffmpegError)));
}

} // namespace vido::media
