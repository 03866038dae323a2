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
#include "platform/fs/HeldFolder.h"
#include "platform/fs/RuntimeFolder.h"

#include <QFileInfo>

#include <cerrno>

namespace vido::GuideExport {

namespace {

const QString workPrefix = QStringLiteral(".bt-guide-");

// "guide-<UUID>" in this process's folder of the application's own, which a
// launch after a kill clears.
QString makePictureFolder(FileSystem& fs)
{
    const QString folder = RuntimeFolder::temporaryFolder() + QStringLiteral("/guide-") + Uuid::create().toString();
    throwIfFailed(fs.mkdir(folder), "mkdir", folder);
    return folder;
}

bool isOutOfRoom(int code)
{
    return code == ENOSPC || code == EDQUOT;
}

// One part per part of the guide, a step's picture written into `pictures`.
QList<Part> makePictures(GuideFormat format, const GuideContent& content, const EditingProject& project,
                         const QString& movie, const QString& pictures, FileSystem& fs,
                         const media::FrameGrabber& grabber, std::stop_token stop)
{
    const QList<CoverRegion> covers = project.covers.value_or(QList<CoverRegion>());
    QList<Part> parts;
    parts.reserve(content.parts.size());
    // Opened at the first picture and kept: later steps decode on from there.
    std::unique_ptr<media::FrameGrabber::Session> frames;
    for (const GuideContent::Part& part : content.parts) {
        throwIfStopped(stop);
        Part written{.text = part.text, .number = part.number, .picture = std::nullopt, .size = QSizeF(0, 0),
                     .hotspot = std::nullopt};
        if (part.image) {
            if (!frames)
                frames = grabber.open(movie, {}, stop);
            const GuideScreenshot shot = GuideScreenshots::image(*part.image, *frames, project.sourceCrop, covers,
                                                                 !isInteractive(format));
            const QString picture = pictures + QLatin1Char('/') + stepImageName(part.image->number);
            ProjectMetadata::writeFileAtomically(picture, shot.png, fs);
            written.picture = picture;
            written.size = QSizeF(shot.width, shot.height);
            written.hotspot = shot.hotspot;
        }
        parts.append(std::move(written));
    }
    return parts;
}

} // namespace

void write(GuideFormat format, const GuideContent& content, const QList<Part>& parts, const QString& destination,
           const QString& workFolder, FileSystem& fs, const std::optional<DemoLink>& link, std::stop_token stop)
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
        InteractiveGuide::write(content, parts, link, output, fs, stop);
        break;
    case GuideFormat::embed: {
        const QString embed = workFolder + QStringLiteral("/embed");
        throwIfFailed(fs.mkdir(embed), "mkdir", embed);
        InteractiveGuide::write(content, parts, link, embed + QStringLiteral("/demo.html"), fs, stop);
        const QString snippet = content.language == StepDocument::Language::de ? QStringLiteral("/Einbettung.txt")
                                                                                : QStringLiteral("/Embed.txt");
        ProjectMetadata::writeFileAtomically(embed + snippet, InteractiveGuide::embedSnippet(content.title).toUtf8(),
                                             fs);
        // A folder already at the destination stays as it is.
        throwIfFailed(moveWithoutReplacing(fs, embed, destination), "rename", destination);
        return;
    }
    }
    throwIfFailed(fs.rename(output, destination, FileSystem::RenameMode::Replace), "rename", destination);
}

void run(GuideFormat format, const GuideContent& content, const EditingProject& project, const QString& movie,
         const QString& destination, FileSystem& fs, const media::FrameGrabber& grabber,
         const std::optional<DemoLink>& link, std::stop_token stop)
{
    const QString parent = QFileInfo(destination).path();
    // Work folders that a killed export left here go first.
    HeldFolder::removeLeftOvers(parent, workPrefix, fs);
    // The pictures, the long part of a run, are never made where the user
    // looks; only the writer works beside the destination, so that the
    // finished guide moves into place in one step.
    QString pictures;
    const auto removePictures = [&] {
        if (!pictures.isEmpty())
            removeTreeQuietly(fs, std::exchange(pictures, QString()));
    };
    std::optional<QList<Part>> parts;
    try {
        pictures = makePictureFolder(fs);
        parts = makePictures(format, content, project, movie, pictures, fs, grabber, stop);
    } catch (const FileSystemError& error) {
        removePictures();
        if (!isOutOfRoom(error.code()))
            throw;
    } catch (...) {
        removePictures();
        throw;
    }
    try {
        throwIfStopped(stop);
        // Held and noted: a launch after a kill, or the next export here, removes it.
        const HeldFolder work(parent, workPrefix, fs);
        const RuntimeFolder::Note note(work.path());
        // The application's own folder is full: the destination's has room for them.
        if (!parts) {
            const QString beside = work.path() + QStringLiteral("/pictures");
            throwIfFailed(fs.mkdir(beside), "mkdir", beside);
            parts = makePictures(format, content, project, movie, beside, fs, grabber, stop);
        }
        write(format, content, *parts, destination, work.path(), fs, link, stop);
    } catch (...) {
        removePictures();
        throw;
    }
    removePictures();
}

} // namespace vido::GuideExport
