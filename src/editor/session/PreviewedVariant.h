#pragma once

#include "export/types/ExportVariant.h"
#include "export/types/VideoExportSettings.h"

#include <optional>

namespace vido {

// The part that keeps the export aspect the preview shows, as the session
// asks it for the variant to draw. Main thread only.
class PreviewedVariant {
public:
    virtual ~PreviewedVariant() = default;

    // None shows the recording's own shape.
    virtual std::optional<ExportAspect> previewedAspect() const = 0;
    // The export settings as the previewed aspect's variant makes them.
    virtual VideoExportSettings variantExportSettings() const = 0;
};

} // namespace vido
