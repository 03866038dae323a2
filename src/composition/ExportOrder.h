#pragma once

#include "base/MediaTimeRange.h"
#include "export/types/VideoExportSettings.h"
#include "model/EditingProject.h"

#include <QString>

namespace vido {

// What one export makes: a range of the project, with its settings, written
// to a destination. The queue's requests and the movie writer's jobs both
// carry it, so it passes from one to the other in one copy.
struct ExportOrder {
    EditingProject project;
    MediaTimeRange range;
    VideoExportSettings settings;
    QString destination;
};

} // namespace vido
