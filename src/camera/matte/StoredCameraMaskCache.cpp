#include "camera/matte/StoredCameraMaskCache.h"

#include "platform/compression/RasterCompression.h"

#include <algorithm>

namespace vido {

namespace {

constexpr double lookAhead = 0.0001;
constexpr double reach = 0.15;
constexpr int largestSide = 2048;

} // namespace

std::optional<CameraMaskEntry> maskEntryAt(const QList<CameraMaskEntry>& entries, double time)
{
    const auto after = std::upper_bound(entries.begin(), entries.end(), time + lookAhead,
                                        [](double t, const CameraMaskEntry& entry) { return t < entry.time; });
    if (after == entries.begin())
        return std::nullopt;
    const CameraMaskEntry& candidate = *(after - 1);
    if (time - candidate.time > reach)
        return std::nullopt;
    return candidate;
}

bool maskBytesInside(int64_t offset, int64_t length, int64_t size)
{
    return offset >= 0 && length > 0 && offset <= size && length <= size - offset;
}

std::optional<QByteArray> readMaskRaster(QByteArrayView bytes, const CameraMaskEntry& entry)
{
    if (!maskBytesInside(entry.offset, entry.length, bytes.size()))
        return std::nullopt;
    if (entry.width < 1 || entry.width > largestSide || entry.height < 1 || entry.height > largestSide)
        return std::nullopt;
    return decompressRaster(bytes.data() + entry.offset, entry.length, int64_t(entry.width) * entry.height);
}

StoredCameraMaskCache::StoredCameraMaskCache(CameraMaskIndex index, std::shared_ptr<const MappedFile> bytes)
    : index_(std::move(index))
    , bytes_(std::move(bytes))
{
}

QByteArrayView StoredCameraMaskCache::bytes() const
{
    return bytes_ ? bytes_->bytes() : QByteArrayView();
}

std::optional<CameraMaskEntry> StoredCameraMaskCache::entry(double time) const
{
    return maskEntryAt(index_.entries, time);
}

std::optional<QByteArray> StoredCameraMaskCache::raster(const CameraMaskEntry& entry) const
{
    return readMaskRaster(bytes(), entry);
}

} // namespace vido
