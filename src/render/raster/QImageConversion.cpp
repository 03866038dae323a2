#include "render/raster/QImageConversion.h"

#include "base/ParallelRows.h"

#include <QtEndian>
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

QImage intoNativeQImage(Image image)
{
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "ARGB32 is B, G, R, A in memory only on little-endian machines");
    if (image.isNull())
        return {};
    parallelRows(image.height(), [&](int begin, int end) {
        const int width = image.width(); // a local bound lets the loop vectorise
        for (int y = begin; y < end; ++y) {
            uint32_t* __restrict pixels = reinterpret_cast<uint32_t*>(image.row(y));
            for (int x = 0; x < width; ++x) {
                const uint32_t p = pixels[x];
                pixels[x] = (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
            }
        }
    });
    auto* owned = new Image(std::move(image));
    return QImage(owned->row(0), owned->width(), owned->height(), owned->stride(),
                  QImage::Format_ARGB32_Premultiplied, [](void* info) { delete static_cast<Image*>(info); }, owned);
}

} // namespace vido
