#pragma once

#include "model/types/EnumCoding.h"

#include <QSizeF>
#include <QString>

namespace vido {

// Record at the source's own pixel size, or fitted into 4K UHD.
enum class RecordingResolution { source, uhd };

template <> struct EnumStrings<RecordingResolution> {
    static constexpr std::array<EnumCase<RecordingResolution>, 2> cases{{
        {RecordingResolution::source, "source"},
        {RecordingResolution::uhd, "uhd"},
    }};
};

QString title(RecordingResolution resolution);
// The even pixel size (each side at least 2) of a capture of `width` ×
// `height` points at `pointPixelScale` pixels per point.
QSizeF pixelSize(RecordingResolution resolution, double width, double height, double pointPixelScale);

} // namespace vido
