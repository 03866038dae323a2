#include "editor/inspectors/core/FramingImages.h"

#include "editor/inspectors/core/FramingEdits.h"
#include "editor/session/EditorSession.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>

namespace vido {

std::optional<ChosenImage> readImageFile(EditorSession& session, const QString& path, bool png, int maxPixelSize)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // Decoding straight to the stored size keeps a large photo under Qt's
    // allocation limit, which then refuses only what is truly too large.
    const QSize full = reader.size();
    if (full.isValid() && std::max(full.width(), full.height()) > maxPixelSize)
        reader.setScaledSize(full.scaled(maxPixelSize, maxPixelSize, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull()) {
        session.setStatus(QCoreApplication::translate("ImageInspector", "Das Bild konnte nicht geöffnet werden."));
        return std::nullopt;
    }
    if (std::max(image.width(), image.height()) > maxPixelSize)
        image = image.scaled(maxPixelSize, maxPixelSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, png ? "png" : "jpeg");
    writer.setQuality(86);
    if (!writer.write(png ? image : image.convertToFormat(QImage::Format_RGB32)))
        return std::nullopt;
    return ChosenImage{data, QFileInfo(path).fileName()};
}

void chooseFramingImage(EditorSession& session, const QString& path, bool logo)
{
    const std::optional<ChosenImage> chosen = readImageFile(session, path, logo, logo ? 1024 : 3840);
    if (!chosen)
        return;
    const QString encoded = QString::fromLatin1(chosen->data.toBase64());
    changeFraming(session, [&](QJsonObject& framing) {
        if (logo) {
            framing.insert("logo", encoded);
            return;
        }
        framing.insert("backdrop", "image");
        framing.insert("image", encoded);
        if (framing.value("padding").toDouble() == 0)
            framing.insert("padding", 0.06);
    });
}

} // namespace vido
