#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace vido {

// A picture file read for the project: the encoded picture and the file's name.
struct ChosenImage {
    QByteArray data;
    QString fileName;
};

// The picture file at `path`, oriented, its longest edge at most
// `maxPixelSize`; a null image when it cannot be read.
QImage readPictureFile(const QString& path, int maxPixelSize);
// The compressed file a picture may come in; a larger one is refused.
inline constexpr qint64 pictureFileLimit = qint64(512) << 20;

// The picture as PNG, or as JPEG (quality 86) over black; empty when encoding
// fails.
QByteArray encodePicture(const QImage& image, bool png);

} // namespace vido
