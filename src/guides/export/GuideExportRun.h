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
// (Cancelled). Everything is made in a hidden work folder beside the
// destination, which is removed on every path; a file at the destination is
// replaced in one step.
// `link` ends the demo page and is ignored by the other formats.
void run(GuideFormat format, const GuideContent& content, const EditingProject& project, const QString& movie,
         const QString& destination, FileSystem& fs, const media::FrameGrabber& grabber,
         const std::optional<DemoLink>& link = std::nullopt, std::stop_token stop = {});

// ".bt-guide-<UUID>" in the destination's folder, created.
QString makeWorkFolder(const QString& destination, FileSystem& fs);

// Runs the writer of the format on prepared parts and puts the result in place.
void write(GuideFormat format, const GuideContent& content, const QList<Part>& parts, const QString& destination,
           const QString& workFolder, FileSystem& fs, const std::optional<DemoLink>& link = std::nullopt,
           std::stop_token stop = {});

} // namespace GuideExport

} // namespace vido
