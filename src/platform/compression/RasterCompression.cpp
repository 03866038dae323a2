#include "platform/compression/RasterCompression.h"

#include <zstd.h>

namespace vido {

namespace {

// Masks are mostly flat; a low level is as small and many times faster.
constexpr int level = 3;

} // namespace

QByteArray compressRaster(const char* data, int64_t size)
{
    QByteArray out(qsizetype(ZSTD_compressBound(size_t(size))), Qt::Uninitialized);
    const size_t written = ZSTD_compress(out.data(), size_t(out.size()), data, size_t(size), level);
    if (ZSTD_isError(written))
        return {};
    out.truncate(qsizetype(written));
    return out;
}

std::optional<QByteArray> decompressRaster(const char* data, int64_t size, int64_t expected)
{
    if (size <= 0 || expected <= 0)
        return std::nullopt;
    if (ZSTD_findFrameCompressedSize(data, size_t(size)) != size_t(size))
        return std::nullopt;
    const unsigned long long content = ZSTD_getFrameContentSize(data, size_t(size));
    if (content != static_cast<unsigned long long>(expected))
        return std::nullopt;
    QByteArray out(qsizetype(expected), Qt::Uninitialized);
    const size_t produced = ZSTD_decompress(out.data(), size_t(expected), data, size_t(size));
    if (ZSTD_isError(produced) || produced != size_t(expected))
        return std::nullopt;
    return out;
}

} // namespace vido
