// A person-matte cache in "mattes-v1" as the camera renderer reads it: the
// index ("index.json" of a finished cache or "live.json" of a take), a zero
// byte, then the rasters file; every entry's mask read and made an image.
#include "FuzzFile.h"
#include "camera/matte/CapturedSegment.h"
#include "camera/matte/StoredCameraMaskCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vido;
    const QByteArray input = fuzz::bytes(data, size);
    const qsizetype split = input.indexOf('\0');
    const QByteArray json = split < 0 ? input : input.first(split);
    const QByteArray rasters = split < 0 ? QByteArray() : input.sliced(split + 1);
    int error = 0;
    std::shared_ptr<const MappedFile> bytes = MappedFile::open(
        fuzz::writeFile(QString::fromLatin1(cameraMaskRastersName), reinterpret_cast<const uint8_t*>(rasters.data()),
                        size_t(rasters.size())),
        cameraMaskRastersLimit, error);
    if (!bytes)
        return 0;
    if (std::optional<CameraMaskIndex> index = decodeMaskIndex(json)) {
        const StoredCameraMaskCache cache(std::move(*index), bytes);
        for (const CameraMaskEntry& entry : cache.index().entries) {
            cache.entry(entry.time);
            cache.maskImage(entry);
        }
    }
    if (std::optional<LiveMaskIndex> index = decodeLiveMaskIndex(json)) {
        const QSize frame(index->width, index->height);
        const QList<CameraMaskEntry> entries = index->entries;
        const CapturedSegment segment{0, 60, 0, std::move(*index), bytes};
        for (const CameraMaskEntry& entry : entries)
            segment.raster(frame, entry.time);
    }
    return 0;
}
