#include "render/raster/CursorImage.h"

#include "render/raster/QImageConversion.h"

#include <QBuffer>
#include <QImageReader>

namespace vido {

std::optional<Image> decodeCursorImage(const QByteArray& png)
{
    QBuffer buffer;
    buffer.setData(png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > largestCursorSide || size.height() > largestCursorSide)
        return std::nullopt;
    const QImage decoded = reader.read();
    if (decoded.isNull() || decoded.width() > largestCursorSide || decoded.height() > largestCursorSide)
        return std::nullopt;
    return imageFromQImage(decoded);
}

} // namespace vido
