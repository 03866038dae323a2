#include "camera/types/CameraMaskCache.h"

namespace vido {

Image maskImageFromRaster(const QByteArray& raster, int width, int height)
{
    Image mask(width, height);
    for (int y = 0; y < height; ++y) {
        const auto* from = reinterpret_cast<const uint8_t*>(raster.constData()) + std::size_t(y) * width;
        Rgba8* to = reinterpret_cast<Rgba8*>(mask.row(y));
        for (int x = 0; x < width; ++x)
            to[x] = {from[x], from[x], from[x], from[x]};
    }
    return mask;
}

std::optional<Image> CameraMaskCache::maskImage(const CameraMaskEntry& entry) const
{
    const std::optional<QByteArray> bytes = raster(entry);
    if (!bytes || entry.width <= 0 || entry.height <= 0
        || bytes->size() != int64_t(entry.width) * int64_t(entry.height))
        return std::nullopt;
    return maskImageFromRaster(*bytes, entry.width, entry.height);
}

std::optional<Image> CameraMaskCache::maskImage(double time) const
{
    const std::optional<CameraMaskEntry> found = entry(time);
    return found ? maskImage(*found) : std::nullopt;
}

} // namespace vido
