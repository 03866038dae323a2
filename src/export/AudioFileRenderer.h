#pragma once

#include "export/types/AudioFileExport.h"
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

} // namespace vido::AudioFileRenderer
