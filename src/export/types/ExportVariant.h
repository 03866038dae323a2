#pragma once

#include "camera/types/VideoFramingAspect.h"
#include "export/types/VideoExportSettings.h"
#include "model/types/EnumCoding.h"

#include <QList>
#include <QString>
#include <optional>

namespace vido {

// The aspect variants of an export, in this order.
enum class ExportAspect { wide, vertical, square, portrait };

template <> struct EnumStrings<ExportAspect> {
    static constexpr std::array<EnumCase<ExportAspect>, 4> cases{{
        {ExportAspect::wide, "wide"},
        {ExportAspect::vertical, "vertical"},
        {ExportAspect::square, "square"},
        {ExportAspect::portrait, "portrait"},
    }};
};

QList<ExportAspect> allExportAspects();
// "wide", "vertical", "square", "portrait": the keys of the project's overrides.
QString exportAspectKey(ExportAspect aspect);
// "16x9", "9x16", "1x1", "4x5": the suffix of a variant's file name.
QString exportAspectTitle(ExportAspect aspect);
// "16:9", "9:16", "1:1", "4:5": how the aspect reads on screen.
QString exportAspectRatioTitle(ExportAspect aspect);
VideoFramingAspect framingAspect(ExportAspect aspect);
// None for the original aspect.
std::optional<ExportAspect> exportAspect(VideoFramingAspect aspect);

// One aspect variant of the export sheet.
struct ExportVariant {
    ExportAspect aspect = ExportAspect::wide;
    bool enabled = true;
    VideoExportSettings::Format codec = VideoExportSettings::Format::hevc;
    // The short edge in pixels.
    std::optional<int> resolution = 1080;

    // The session's settings with this variant's format and short edge (an
    // absent one too), never copying the file to the clipboard.
    VideoExportSettings exportSettings(const VideoExportSettings& from) const;

    bool operator==(const ExportVariant&) const = default;
};

// The four variants a new editor starts with: every aspect, enabled, HEVC at 1080.
QList<ExportVariant> defaultExportVariants();

// The settings an export of `aspect` uses: those of its variant in
// `variants`, else `settings` themselves (also without an aspect).
VideoExportSettings variantSettings(const QList<ExportVariant>& variants, const std::optional<ExportAspect>& aspect,
                                    const VideoExportSettings& settings);

} // namespace vido
