#include "platform/media/MediaError.h"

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
        return QStringLiteral("Der Zugriff wurde verweigert.");
    case AVERROR_EXIT:
        return QStringLiteral("Der Vorgang wurde abgebrochen.");
    case AVERROR_INVALIDDATA:
        return QStringLiteral("Das Format ist unbekannt oder die Datei ist beschädigt.");
    case AVERROR_DECODER_NOT_FOUND:
        return QStringLiteral("Für das Format fehlt ein Decoder.");
    case AVERROR(ENOSPC):
        return QStringLiteral("Der Speicherplatz reicht nicht aus.");
    case AVERROR_ENCODER_NOT_FOUND:
        return QStringLiteral("Für das Format fehlt ein Encoder.");
    case AVERROR_STREAM_NOT_FOUND:
        return QStringLiteral("Die Spur fehlt in der Datei.");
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
    return Error(QStringLiteral("Die Mediendatei „%1“ konnte nicht gelesen werden: %2")
                     .arg(QFileInfo(path).fileName(), reason));
}

Error readError(const QString& path, int ffmpegError)
{
    return readError(path, reasonOf(ffmpegError));
}

WriteError::WriteError(QString path, int ffmpegError)
    : Error(QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden: %2")
                .arg(QFileInfo(path).fileName(), reasonOf(ffmpegError)))
    , path_(std::move(path))
    , code_(ffmpegError)
{
}

} // namespace vido::media
