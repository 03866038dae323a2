#include "editor/inspectors/core/FramingImages.h"

#include "editor/inspectors/core/FramingEdits.h"
#include "editor/inspectors/core/PictureFile.h"
#include "editor/session/EditorSession.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace vido {

std::optional<ChosenImage> readImageFile(EditorSession& session, const QString& path, bool png, int maxPixelSize)
{
    const QImage image = readPictureFile(path, maxPixelSize);
    if (image.isNull()) {
        session.setStatus(QCoreApplication::translate("ImageInspector", "Das Bild konnte nicht geöffnet werden."));
        return std::nullopt;
    }
    QByteArray data = encodePicture(image, png);
    if (data.isEmpty())
        return std::nullopt;
    return ChosenImage{std::move(data), QFileInfo(path).fileName()};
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
