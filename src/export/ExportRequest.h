#pragma once

#include "base/MediaTimeRange.h"
#include "base/Uuid.h"
#include "camera/types/VideoExportSettings.h"
#include "export/BatchExportSource.h"
#include "export/types/AudioFileExport.h"
#include "model/EditingProject.h"

#include <memory>
#include <optional>

namespace vido {

// One job as handed to the export queue: a movie or GIF, or with `audio` an audio file.
struct ExportRequest {
    std::shared_ptr<BatchExportSource> source;
    // For a variant: already derived for its aspect.
    EditingProject project;
    MediaTimeRange range;
    VideoExportSettings settings;
    // The wished destination; the queue may add a number to the name.
    QString destination;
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
