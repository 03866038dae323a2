#include "camera/matte/CapturedSegment.h"

#include "camera/matte/CameraMaskRequestKey.h"
#include "camera/matte/StoredCameraMaskCache.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace vido {

namespace {

constexpr double tolerance = 0.002;

} // namespace

std::optional<MaskRaster> CapturedSegment::raster(QSize frame, double time, qsizetype& firstUnused) const
{
    if (!(start <= time && time < end))
        return std::nullopt;
    if (frame.width() != index.width || frame.height() != index.height || index.entries.isEmpty())
        return std::nullopt;
    const double wanted = time - start + sourceStart;
    const auto last = index.entries.end();
    auto found = std::lower_bound(index.entries.begin() + std::clamp(firstUnused, qsizetype(0), index.entries.size()),
                                  last, wanted - tolerance,
                                  [](const CameraMaskEntry& entry, double t) { return entry.time < t; });
    if (found == last || found->time > wanted + tolerance)
        return std::nullopt;
    for (auto next = found + 1; next != last && std::abs(next->time - wanted) < std::abs(found->time - wanted); ++next)
        found = next;
    const int64_t size = bytes ? bytes->size() : 0;
    if (!maskBytesInside(found->offset, found->length, size))
        return std::nullopt;
    firstUnused = found - index.entries.begin() + 1;
    return MaskRaster{time, found->width, found->height,
                      QByteArray(bytes->data() + found->offset, qsizetype(found->length))};
}

QString liveMaskFolder(const QString& movie)
{
    const QFileInfo info(movie);
    return info.path() + u'/' + QLatin1String(cameraMatteFolderName) + QStringLiteral("/.live-") + info.fileName();
}

std::optional<CapturedSegment> readLiveMasks(const CompositionEdit& edit, const QString& directory, FileSystem& fs)
{
    if (edit.file.isEmpty() || edit.outputDuration <= MediaTime::zero())
        return std::nullopt;
    const QString folder = liveMaskFolder(edit.file);
    if (QDir::cleanPath(QFileInfo(folder).path()) != QDir::cleanPath(directory))
        return std::nullopt;
    QByteArray json;
    if (fs.readFile(folder + u'/' + QLatin1String(cameraMaskLiveIndexName), cameraMaskIndexLimit, json) != 0)
        return std::nullopt;
    std::optional<LiveMaskIndex> index = decodeLiveMaskIndex(json);
    if (!index)
        return std::nullopt;
    int error = 0;
    std::shared_ptr<const MappedFile> bytes =
        MappedFile::open(folder + u'/' + QLatin1String(cameraMaskRastersName), cameraMaskRastersLimit, error, fs);
    if (!bytes)
        return std::nullopt;
    return CapturedSegment{edit.outputStart.seconds(), edit.outputEnd().seconds(), edit.source.start.seconds(),
                           std::move(*index), std::move(bytes)};
}

} // namespace vido
