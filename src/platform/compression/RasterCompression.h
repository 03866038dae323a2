#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>

namespace vido {

// One zstd frame holding its content size: the stored form of a mask raster.
QByteArray compressRaster(const char* data, int64_t size);

// The content of exactly one complete frame spanning all `size` bytes, which
// must decompress to exactly `expected` bytes; none otherwise (another
// format, a truncated or padded stream, a wrong size).
std::optional<QByteArray> decompressRaster(const char* data, int64_t size, int64_t expected);

} // namespace vido
