#pragma once

#include "export/types/ExportVariant.h"
#include "model/EditingProject.h"

#include <optional>

namespace vido {

// The project as the export aspect shows it: the framing in that shape, the
// camera and caption position adjusted by the aspect's default and stored
// override, and no overrides left. No aspect: the project itself.
EditingProject variantProject(const EditingProject& base, std::optional<ExportAspect> aspect);

} // namespace vido
