#include "LookFixtures.h"

#include "support/media/MediaFixtures.h"
#include "model/EditingProject.h"

#include <QFile>
#include <QJsonDocument>
#include <QtEndian>

namespace vido::test {

namespace {

void appendBig32(QByteArray& bytes, quint32 value)
{
    char buffer[4];
    qToBigEndian(value, buffer);
    bytes.append(buffer, 4);
}

void appendChunk(QByteArray& bytes, const char* type, const QByteArray& data)
{
    appendBig32(bytes, quint32(data.size()));
    bytes.append(type, 4);
    bytes.append(data);
    appendBig32(bytes, 0); // the reader never checks the CRC
}

} // namespace

QByteArray pngHeader(quint32 width, quint32 height, std::optional<quint32> frames)
{
    QByteArray bytes("\x89PNG\r\n\x1a\n", 8);
    QByteArray ihdr;
    appendBig32(ihdr, width);
    appendBig32(ihdr, height);
    ihdr.append("\x08\x02\x00\x00\x00", 5);
    appendChunk(bytes, "IHDR", ihdr);
    if (frames) {
        QByteArray actl;
        appendBig32(actl, *frames);
        appendBig32(actl, 0);
        appendChunk(bytes, "acTL", actl);
    }
    appendChunk(bytes, "IDAT", QByteArray(4, '\0'));
    appendChunk(bytes, "IEND", {});
    return bytes;
}

QByteArray jpegHeader(quint16 width, quint16 height)
{
    QByteArray bytes("\xFF\xD8", 2);
    // An APP0 segment before the frame header, as real files have.
    bytes.append("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
    bytes.append("\xFF\xC0\x00\x11\x08", 5);
    char size[4];
    qToBigEndian(height, size);
    qToBigEndian(width, size + 2);
    bytes.append(size, 4);
    bytes.append("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    bytes.append("\xFF\xD9", 2);
    return bytes;
}

QByteArray ffmpegPicture(const QString& name, const QStringList& outputArguments, int frames)
{
    const QString path = freshScratchFolder(QStringLiteral("look-pictures-") + name) + QLatin1Char('/') + name;
    QStringList arguments{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                          QStringLiteral("testsrc=size=32x16:rate=5"), QStringLiteral("-frames:v"),
                          QString::number(frames)};
    arguments << outputArguments << path;
    if (!runFfmpeg(arguments))
        return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

LookPreset fullLook(const QString& name)
{
    return LookPreset::capture(name, EditingProject(QList<RecordedClick>{}));
}

QByteArray changedFile(const LookPreset& look, const std::function<void(QJsonObject&)>& change)
{
    QJsonObject object = QJsonDocument::fromJson(look.encoded()).object();
    change(object);
    return QJsonDocument(object).toJson();
}

} // namespace vido::test
