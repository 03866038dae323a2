#include "export/types/VideoExportSettings.h"

#include <algorithm>
#include <cmath>

namespace vido {

QString VideoExportSettings::fileExtension(Format format)
{
    switch (format) {
    case Format::proRes422:
        return QStringLiteral("mov");
    case Format::gif:
        return QStringLiteral("gif");
    case Format::h264:
    case Format::hevc:
        break;
    }
    return QStringLiteral("mp4");
}

VideoExportSettings::FileType VideoExportSettings::fileType(Format format)
{
    return format == Format::proRes422 ? FileType::quickTimeMovie : FileType::mpeg4;
}

VideoExportSettings::Codec VideoExportSettings::codecType(Format format)
{
    switch (format) {
    case Format::hevc:
        return Codec::hevc;
    case Format::proRes422:
        return Codec::proRes422;
    case Format::h264:
    case Format::gif:
        break;
    }
    return Codec::h264;
}

QString VideoExportSettings::title(Quality quality)
{
    switch (quality) {
    case Quality::compact:
        return QStringLiteral("Klein");
    case Quality::maximum:
        return QStringLiteral("Maximal");
    case Quality::high:
        break;
    }
    return QStringLiteral("Hoch");
}

double VideoExportSettings::bitRateFactor(Quality quality)
{
    switch (quality) {
    case Quality::compact:
        return 0.55;
    case Quality::maximum:
        return 1.75;
    case Quality::high:
        break;
    }
    return 1.0;
}

int64_t VideoExportSettings::averageBitRate(double width, double height, double fps) const
{
    constexpr double floor = 1'000'000;
    constexpr double ceiling = 120'000'000;
    if (bitrateMbps && std::isfinite(*bitrateMbps))
        return *bitrateMbps >= 1 ? int64_t(std::min(*bitrateMbps, 120.0) * 1'000'000) : int64_t(floor);
    const double rate = width * height * fps * (format == Format::hevc ? 0.105 : 0.165) * bitRateFactor(quality);
    if (std::isnan(rate) || rate < floor)
        return int64_t(floor);
    return int64_t(std::min(rate, ceiling));
}

std::optional<int> VideoExportSettings::effectiveShortEdge() const
{
    if (format == Format::gif)
        return std::min(shortEdge.value_or(1080), 1080);
    return shortEdge;
}

std::optional<int> VideoExportSettings::effectiveFps() const
{
    if (fps && *fps >= 1)
        return fps;
    return std::nullopt;
}

} // namespace vido
