#pragma once

#include "guides/GuideContent.h"
#include "guides/export/GuideExport.h"
#include "guides/export/InteractiveGuide.h"

#include <QList>
#include <QString>
#include <stop_token>

namespace vido {

class FileSystem;
struct EditingProject;

namespace media {
class FrameGrabber;
}

namespace GuideExport {

// Writes the guide in `format` to `destination` (for embed the folder to
// create) with one picture per step from `movie`. Blocking, for a worker
// thread; `stop` is honoured before each picture and before writing
// (Cancelled). The pictures are made in the application's own folder (when
// that is full, in the work folder), the document in a hidden work folder
// ".bt-guide-<UUID>" beside the destination; both are removed on every
// path, and after a kill at the next launch (the work folder also by the
// next export into its folder). A file at the destination is replaced in
// one step.
// `link` ends the demo page and is ignored by the other formats.
void run(GuideFormat format, const GuideContent& content, const EditingProject& project, const QString& movie,
         const QString& destination, FileSystem& fs, const media::FrameGrabber& grabber,
         const std::optional<DemoLink>& link = std::nullopt, std::stop_token stop = {});

// Runs the writer of the format on prepared parts and puts the result in place.
void write(GuideFormat format, const GuideContent& content, const QList<Part>& parts, const QString& destination,
           const QString& workFolder, FileSystem& fs, const std::optional<DemoLink>& link = std::nullopt,
           std::stop_token stop = {});

} // namespace GuideExport

} // namespace vido
