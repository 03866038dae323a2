#include "export/ui/ExportSheetRules.h"

#include "export/ui/ExportOptions.h"

#include <QCoreApplication>
#include <QLocale>
#include <cmath>

namespace vido::ExportSheetRules {

namespace {

using Format = VideoExportSettings::Format;

QString exportSheetTr(const char* text)
{
    return QCoreApplication::translate("ExportSheet", text);
}

} // namespace

bool gifChosen(const Choices& choices)
{
    return !choices.batch && choices.codec == Format::gif;
}

Rows rows(const Choices& choices)
{
    Rows rows;
    for (const ExportOption& option : exportOptions())
        if (!option.shown || option.shown(choices))
            rows.options.insert(option.key);
    rows.gifResolutions = gifChosen(choices);
    rows.variantList = choices.batch;
    rows.sizeLine = !choices.batch;
    return rows;
}

bool offersCursorLoop(const Choices& choices)
{
    const bool gif = choices.batch ? choices.includeGif : choices.codec == Format::gif;
    return gif && choices.outputDuration >= 3 && choices.pointer && choices.pointer->visible && !choices.pointer->loop;
}

bool canStart(const Choices& choices)
{
    if (!(choices.outputDuration > 0))
        return false;
    if (!choices.batch || choices.includeGif)
        return true;
    return std::any_of(choices.variants.begin(), choices.variants.end(),
                       [](const ExportVariant& variant) { return variant.enabled; });
}

std::optional<int> gifCappedResolution(std::optional<int> resolution)
{
    if (resolution && *resolution > 1080)
        return 1080;
    return resolution;
}

QList<Format> singleCodecs(bool aspectPreviewed)
{
    QList<Format> codecs = variantCodecs();
    if (!aspectPreviewed)
        codecs.append(Format::gif);
    return codecs;
}

QList<Format> variantCodecs()
{
    return {Format::h264, Format::hevc, Format::proRes422};
}

QString codecTitle(Format codec)
{
    switch (codec) {
    case Format::h264:
        return QStringLiteral("H.264");
    case Format::hevc:
        return QStringLiteral("HEVC");
    case Format::proRes422:
        return QStringLiteral("ProRes 422");
    case Format::gif:
        return QStringLiteral("GIF");
    }
    return {};
}

QList<std::optional<int>> resolutions(bool gif)
{
    QList<std::optional<int>> list{std::nullopt, 720, 1080};
    if (!gif)
        list << 1440 << 2160;
    return list;
}

QString resolutionTitle(std::optional<int> shortEdge)
{
    return shortEdge ? exportSheetTr("%1 px").arg(*shortEdge) : exportSheetTr("Projektauflösung");
}

QList<std::optional<int>> frameRates()
{
    return {std::nullopt, 30, 60};
}

QString frameRateTitle(std::optional<int> fps)
{
    return fps ? exportSheetTr("%1 fps").arg(*fps) : exportSheetTr("Projektbildrate");
}

QSizeF outputSize(const EditingProject& variantProject, QSizeF croppedVideoSize, const VideoExportSettings& settings)
{
    return FramingAspect::renderSize(variantProject.framing.value_or(VideoFraming()).aspect, croppedVideoSize,
                                     settings.effectiveShortEdge());
}

QString sizeLine(QSizeF size, double seconds)
{
    const QLocale locale;
    const double shown = std::isfinite(seconds) ? seconds : 0;
    return QStringLiteral("%1 × %2 px · %3 s")
        .arg(qint64(size.width()))
        .arg(qint64(size.height()))
        .arg(locale.toString(shown, 'f', 1));
}

QString bitrateText(double mbps)
{
    const double shown = std::isfinite(mbps) ? std::clamp(std::trunc(mbps), -1e9, 1e9) : 0;
    return exportSheetTr("%1 Mbit/s").arg(qint64(shown));
}

} // namespace vido::ExportSheetRules
