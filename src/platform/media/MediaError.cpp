#include "platform/media/MediaError.h"

#include "base/SystemErrorText.h"

#include <QCoreApplication>
#include <QFileInfo>

extern "C" {
#include <libavutil/error.h>
}

namespace vido::media {

namespace {

// AVERROR(e) is −e for a system error number e; FFmpeg's own codes are
// tags far below that.
constexpr int largestErrno = 4095;

QString tr(const char* text) { return QCoreApplication::translate("MediaError", text); }

} // namespace

QString errorReason(int error)
{
    switch (error) {
    case AVERROR_EXIT:
        return tr("Der Vorgang wurde abgebrochen.");
    case AVERROR_EOF:
        return tr("Die Datei endet unerwartet.");
    case AVERROR_INVALIDDATA:
        return tr("Das Format ist unbekannt oder die Datei ist beschädigt.");
    case AVERROR_DECODER_NOT_FOUND:
        return tr("Für das Format fehlt ein Decoder.");
    case AVERROR_ENCODER_NOT_FOUND:
        return tr("Für das Format fehlt ein Encoder.");
    case AVERROR_STREAM_NOT_FOUND:
        return tr("Die Spur fehlt in der Datei.");
    case AVERROR_DEMUXER_NOT_FOUND:
    case AVERROR_MUXER_NOT_FOUND:
        return tr("Das Dateiformat wird nicht unterstützt.");
    default:
        break;
    }
    if (error < 0 && error >= -largestErrno)
        return systemErrorText(-error);
    return tr("Die Medienbibliothek meldet einen unerwarteten Fehler (Nummer %1).").arg(error);
}

Error readError(const QString& path, const QString& reason)
{
    return Error(tr("Die Mediendatei „%1“ konnte nicht gelesen werden: %2").arg(QFileInfo(path).fileName(), reason));
}

Error readError(const QString& path, int ffmpegError)
{
    return readError(path, errorReason(ffmpegError));
}

WriteError::WriteError(QString path, int ffmpegError)
    : Error(tr("Die Datei „%1“ konnte nicht geschrieben werden: %2").arg(QFileInfo(path).fileName(), errorReason(ffmpegError)))
    , path_(std::move(path))
    , code_(ffmpegError)
{
}

} // namespace vido::media
