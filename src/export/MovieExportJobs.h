#pragma once

#include "composition/MediaServices.h"
#include "export/BatchExportSource.h"
#include "export/ExportQueue.h"
#include "platform/media/MediaProber.h"

#include <memory>

namespace vido::MovieExportJobs {

// The queue's jobs as the application runs them: movies and GIFs through
// their batch source, audio files through the edited sound of `services`,
// subtitle names from its captions, finished files onto the desktop's
// clipboard.
ExportJobs make(MediaServices services);

// The source of one export action of `movie`: the recording opened once,
// each job exported from its own copy of it through `services`.
std::shared_ptr<BatchExportSource> source(MediaServices services, const QString& movie, const EditingProject& project,
                                          std::shared_ptr<const media::MediaProber> prober);

} // namespace vido::MovieExportJobs
