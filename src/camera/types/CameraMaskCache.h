#pragma once

#include "base/Image.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace vido {

// One stored person mask: when its camera frame shows and where its
// compressed raster lies.
struct CameraMaskEntry {
    double time = 0; // seconds on the timeline of the asset the cache was made from
    int64_t offset = 0;
    int64_t length = 0;
    int width = 0;
    int height = 0;

    bool operator==(const CameraMaskEntry&) const = default;
};

// A raster of width × height bytes as a mask image (white, the mask in alpha).
Image maskImageFromRaster(const QByteArray& raster, int width, int height);

// The loaded person-mask cache of one take (camera subsystem), read by the
// compositor and the person framing. Immutable; any thread may read it.
class CameraMaskCache {
public:
    virtual ~CameraMaskCache() = default;
    // Names the cache: changes with the camera files and the matte settings.
    virtual QString key() const = 0;
    // The entry at or before `time` (a ten-thousandth of a second after it
    // counts), at most 0.15 s before it; none without one.
    virtual std::optional<CameraMaskEntry> entry(double time) const = 0;
    // The entry's raster, width × height bytes from the top row down (0 the
    // room, 255 the person); none when it cannot be read.
    virtual std::optional<QByteArray> raster(const CameraMaskEntry& entry) const = 0;

    // The raster as a mask image of the entry's size (white, the mask in
    // alpha), as the compositor blends with it.
    std::optional<Image> maskImage(const CameraMaskEntry& entry) const;
    std::optional<Image> maskImage(double time) const;
};

} // namespace vido
