#pragma once

#include "base/MediaTimeRange.h"
#include "composition/MediaServices.h"
#include "export/types/AudioFileExport.h"
#include "export/types/VideoExportSettings.h"
#include "model/EditingProject.h"
#include "platform/media/MediaProber.h"
#include "platform/fs/FileSystem.h"

#include <QString>
#include <functional>
#include <optional>
#include <stop_token>
#include <utility>

namespace vido::AudioFileRenderer {

// Copies `selection` (seconds, cut to `duration`; none: all of it) of the
// rendered audio file `source` into a new file at `destination` in the
// export's format, rate and title. The file is written in a hidden
// ".audio-" folder beside the destination and moved there only when whole,
// never over an existing file; the folder never outlives the call. Reports
// fractions up to 0.99, then 1.0. Throws the unreadable failure for an
// empty span, FileSystemError (EEXIST when the destination exists), the
// read and write errors, and Cancelled.
void write(const QString& source, const std::optional<std::pair<double, double>>& selection,
           const AudioFileExport& settings, const QString& destination, const std::function<void(double)>& progress,
           double duration, std::stop_token stop = {}, FileSystem& fs = FileSystem::real());

// The project as the audio job renders it: legacy track settings moved
// into audio edits; without `effects` no track processing and no master
// chain; with a stem no master chain; the normalisation as `normalize` asks
// (the default target when the project has none). Levels stay as edited.
EditingProject projectForExport(EditingProject project, const AudioFileExport& settings);

// Renders the sound of `range` of the recording `file` with the steps of a
// movie export, through the edited sound of `services`, into the master file of the audio cache, then writes it as
// above; the master stays leased until the file is written. Progress stays
// still while the master renders, is 0.15 once it is ready and rises to
// 1.0 as the file is written. Returns whether the master's loudness was
// level-limited. Throws the steps' errors, the unreadable failure when no
// master file came out, and Cancelled.
bool render(const MediaServices& services, const QString& file, const EditingProject& project,
            const MediaTimeRange& range, const VideoExportSettings& settings, const AudioFileExport& audio,
            const QString& destination, const std::function<void(double)>& progress, const media::MediaProber& prober,
            std::stop_token stop = {});

} // namespace vido::AudioFileRenderer
