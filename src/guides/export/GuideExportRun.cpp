#include "guides/export/GuideExportRun.h"

#include "base/Cancelled.h"
#include "base/Uuid.h"
#include "guides/export/GuideDocx.h"
#include "guides/export/GuidePdf.h"
#include "guides/export/GuideScreenshots.h"
#include "guides/export/GuideWebFormats.h"
#include "model/EditingProject.h"
#include "platform/fs/FileMoves.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/FileSystemError.h"
#include "platform/fs/FileWriting.h"

#include <QFileInfo>

namespace vido::GuideExport {

QString makeWorkFolder(const QString& destination, FileSystem& fs)
{
    const QString folder =
        QFileInfo(destination).path() + QStringLiteral("/.bt-guide-") + Uuid::create().toString();
    throwIfFailed(fs.mkdir(folder), "mkdir", folder);
    return folder;
}

void write(GuideFormat format, const GuideContent& content, const QList<Part>& parts, const QString& destination,
           const QString& workFolder, FileSystem& fs)
{
    const QString output =
        workFolder + QStringLiteral("/document.") + QString::fromLatin1(rawValue(format));
    switch (format) {
    case GuideFormat::pdf:
        GuidePdf::write(content, parts, output, fs);
        break;
    case GuideFormat::docx:
        GuideDocx::write(content, parts, output, workFolder, fs);
        break;
    case GuideFormat::html:
        writeHTML(content, parts, output, fs);
        break;
    case GuideFormat::md:
        writeMarkdown(content, parts, destination, output, workFolder, fs);
        return;
    case GuideFormat::demo:
    case GuideFormat::embed:
        throw GuideExportError(GuideExportError::Kind::output);
    }
    throwIfFailed(fs.rename(output, destination, FileSystem::RenameMode::Replace), "rename", destination);
}

void run(GuideFormat format, const GuideContent& content, const EditingProject& project, const QString& movie,
         const QString& destination, FileSystem& fs, const media::FrameGrabber& grabber, std::stop_token stop)
{
    const QString workFolder = makeWorkFolder(destination, fs);
    try {
        const QList<CoverRegion> covers = project.covers.value_or(QList<CoverRegion>());
        QList<Part> parts;
        parts.reserve(content.parts.size());
        for (const GuideContent::Part& part : content.parts) {
            throwIfStopped(stop);
            Part written{.text = part.text, .number = part.number, .picture = std::nullopt, .size = QSizeF(0, 0),
                         .hotspot = std::nullopt};
            if (part.image) {
                const GuideScreenshot shot = GuideScreenshots::image(*part.image, grabber, movie, project.sourceCrop,
                                                                     covers, !isInteractive(format), stop);
                const QString picture = workFolder + QLatin1Char('/') + stepImageName(part.image->number);
                ProjectMetadata::writeFileAtomically(picture, shot.png, fs);
                written.picture = picture;
                written.size = QSizeF(shot.width, shot.height);
                written.hotspot = shot.hotspot;
            }
            parts.append(std::move(written));
        }
        throwIfStopped(stop);
        write(format, content, parts, destination, workFolder, fs);
    } catch (...) {
        removeTreeQuietly(fs, workFolder);
        throw;
    }
    removeTreeQuietly(fs, workFolder);
}

} // namespace vido::GuideExport
