#pragma once

#include "camera/types/VideoExportSettings.h"

#include <QList>
#include <QString>
#include <optional>

namespace vido {

// The aspect variants of an export, in this order.
enum class ExportAspect { wide, vertical, square, portrait };

QList<ExportAspect> allExportAspects();
// "wide", "vertical", "square", "portrait": the keys of the project's overrides.
QString exportAspectKey(ExportAspect aspect);

// One aspect variant of the export sheet.
struct ExportVariant {
    ExportAspect aspect = ExportAspect::wide;
    bool enabled = true;
    VideoExportSettings::Format codec = VideoExportSettings::Format::hevc;
    // The short edge in pixels.
    std::optional<int> resolution = 1080;

    bool operator==(const ExportVariant&) const = default;
};

// The four variants a new editor starts with: every aspect, enabled, HEVC at 1080.
QList<ExportVariant> defaultExportVariants();

namespace SafeZones {
// The platforms whose safe zones the reel preview overlays.
enum class Platform { reels, tiktok, shorts };
}

} // namespace vido
