#include "render/raster/QImageConversion.h"

#include <cstring>

namespace vido {

Image imageFromQImage(const QImage& image)
{
    const QImage source = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    Image result(source.width(), source.height());
    for (int y = 0; y < source.height(); ++y)
        std::memcpy(result.row(y), source.constScanLine(y), std::size_t(source.width()) * 4);
    return result;
}

QImage toQImage(ConstImageView view)
{
    QImage result(view.width, view.height, QImage::Format_RGBA8888_Premultiplied);
    for (int y = 0; y < view.height; ++y)
        std::memcpy(result.scanLine(y), view.row(y), std::size_t(view.width) * 4);
    return result;
}

} // namespace vido
