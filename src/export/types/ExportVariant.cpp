#include "export/types/ExportVariant.h"

namespace vido {

QList<ExportAspect> allExportAspects()
{
    const auto cases = allCases<ExportAspect>();
    return {cases.begin(), cases.end()};
}

QString exportAspectKey(ExportAspect aspect)
{
    const std::string_view raw = rawValue(aspect);
    return QString::fromLatin1(raw.data(), static_cast<qsizetype>(raw.size()));
}

QString exportAspectTitle(ExportAspect aspect)
{
    switch (aspect) {
    case ExportAspect::wide: return QStringLiteral("16x9");
    case ExportAspect::vertical: return QStringLiteral("9x16");
    case ExportAspect::square: return QStringLiteral("1x1");
    case ExportAspect::portrait: return QStringLiteral("4x5");
    }
    return {};
}

QString exportAspectRatioTitle(ExportAspect aspect)
{
    switch (aspect) {
    case ExportAspect::wide: return QStringLiteral("16:9");
    case ExportAspect::vertical: return QStringLiteral("9:16");
    case ExportAspect::square: return QStringLiteral("1:1");
    case ExportAspect::portrait: return QStringLiteral("4:5");
    }
    return {};
}

VideoFramingAspect framingAspect(ExportAspect aspect)
{
    switch (aspect) {
    case ExportAspect::wide: return VideoFramingAspect::wide;
    case ExportAspect::vertical: return VideoFramingAspect::vertical;
    case ExportAspect::square: return VideoFramingAspect::square;
    case ExportAspect::portrait: return VideoFramingAspect::portrait;
    }
    return VideoFramingAspect::original;
}

std::optional<ExportAspect> exportAspect(VideoFramingAspect aspect)
{
    for (ExportAspect candidate : allExportAspects()) {
        if (framingAspect(candidate) == aspect)
            return candidate;
    }
    return std::nullopt;
}

VideoExportSettings ExportVariant::exportSettings(const VideoExportSettings& from) const
{
    VideoExportSettings settings = from;
    settings.format = codec;
    settings.shortEdge = resolution;
    settings.copyFile = false;
    return settings;
}

QList<ExportVariant> defaultExportVariants()
{
    QList<ExportVariant> variants;
    for (ExportAspect aspect : allExportAspects())
        variants.append(ExportVariant{aspect});
    return variants;
}

VideoExportSettings variantSettings(const QList<ExportVariant>& variants, const std::optional<ExportAspect>& aspect,
                                    const VideoExportSettings& settings)
{
    if (!aspect)
        return settings;
    for (const ExportVariant& variant : variants) {
        if (variant.aspect == *aspect)
            return variant.exportSettings(settings);
    }
    return settings;
}

} // namespace vido
