#pragma once

#include "base/MediaTimeRange.h"
#include "base/Uuid.h"
#include "composition/ExportOrder.h"
#include "export/BatchExportSource.h"
#include "export/types/AudioFileExport.h"
#include "model/EditingProject.h"

#include <memory>
#include <optional>

namespace vido {

// One job as handed to the export queue: a movie or GIF, or with `audio` an
// audio file. For a variant the project is already derived for its aspect;
// the destination is the wished one, to which the queue may add a number.
struct ExportRequest : ExportOrder {
    std::shared_ptr<BatchExportSource> source;
    std::optional<AudioFileExport> audio;
};

// A finished export not yet shown.
struct ExportResult {
    Uuid id;
    QString file;
    QString source;
    EditingProject project;
    MediaTimeRange range;
    std::optional<AudioFileExport> audio;
    // The loudness normalisation was held back by its level limit.
    bool normalizationLimited = false;

    // The export's chapter list, one "time title" line each; empty without chapters.
    QString chapters() const;
    // Whether a guide can be made: the stored guide's rows, else the recorded steps.
    bool hasGuide() const;
};

} // namespace vido
