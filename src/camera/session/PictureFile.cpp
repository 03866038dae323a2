#include "camera/session/PictureFile.h"

#include "platform/fs/RegularFile.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>

namespace vido {

namespace {
// Megabytes one picture may take while it is read: formats read whole before
// scaling (PNG) hold 64 megapixels at 16 bits a channel; anything larger, a
// decompression bomb among it, is refused.
constexpr int readingLimit = 512;
} // namespace

QImage readPictureFile(const QString& path, int maxPixelSize)
{
    // Refused before the reader waits on a FIFO or reads a device without end.
    QFile file;
    if (openRegularFile(file, path, pictureFileLimit) != 0)
        return {};
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(readingLimit);
    // Decoded straight to the stored size where the format can, which keeps a
    // large photo small in memory.
    const QSize full = reader.size();
    if (full.isValid() && std::max(full.width(), full.height()) > maxPixelSize)
        reader.setScaledSize(full.scaled(maxPixelSize, maxPixelSize, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (!image.isNull() && std::max(image.width(), image.height()) > maxPixelSize)
        image = image.scaled(maxPixelSize, maxPixelSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

QByteArray encodePicture(const QImage& image, bool png)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, png ? "png" : "jpeg");
    writer.setQuality(86);
    if (png)
        return writer.write(image) ? data : QByteArray();
    if (!image.hasAlphaChannel())
        return writer.write(image) ? data : QByteArray();
    // JPEG keeps no alpha: transparent parts show the black drawn behind them.
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::black);
    QPainter(&opaque).drawImage(0, 0, image);
    if (!writer.write(opaque))
        return {};
    return data;
}

} // namespace vido
