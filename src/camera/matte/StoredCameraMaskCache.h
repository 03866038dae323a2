#pragma once

#include "camera/matte/CameraMaskIndex.h"
#include "camera/types/CameraMaskCache.h"
#include "platform/fs/MappedFile.h"

#include <QByteArrayView>
#include <memory>

namespace vido {

// The entry for `time`: the last one at or before it (a ten-thousandth of a
// second later counts), when at most 0.15 s before it.
std::optional<CameraMaskEntry> maskEntryAt(const QList<CameraMaskEntry>& entries, double time);

// The raster of `entry` in `bytes`: none unless it lies inside, measures
// 1…2048 a side and is one zstd frame of exactly width × height bytes.
std::optional<QByteArray> readMaskRaster(QByteArrayView bytes, const CameraMaskEntry& entry);

// Whether offset and length delimit bytes inside a file of `size`, checked without overflow.
bool maskBytesInside(int64_t offset, int64_t length, int64_t size);

// A loaded cache: its index and the mapped rasters (they stay readable
// after the folder is removed).
class StoredCameraMaskCache final : public CameraMaskCache {
public:
    StoredCameraMaskCache(CameraMaskIndex index, std::shared_ptr<const MappedFile> bytes);

    QString key() const override { return index_.key; }
    std::optional<CameraMaskEntry> entry(double time) const override;
    std::optional<QByteArray> raster(const CameraMaskEntry& entry) const override;

    const CameraMaskIndex& index() const { return index_; }
    QByteArrayView bytes() const;

private:
    CameraMaskIndex index_;
    std::shared_ptr<const MappedFile> bytes_;
};

} // namespace vido
