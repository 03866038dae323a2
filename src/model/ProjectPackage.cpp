#include "model/ProjectPackage.h"

#include "base/Uuid.h"
#include "platform/fs/FileSystemError.h"
#include "platform/fs/PackageLock.h"
#include "platform/fs/ProjectMetadataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cerrno>

namespace vido::ProjectPackage {

namespace {

const QString recordingFile = QStringLiteral("recording.mp4");
const QString cameraFile = QStringLiteral("camera.mov");
const QString metadataFolder = QStringLiteral(".metadata");
const QString previousMetadataFolder = QStringLiteral(".metadata-old");

// Rebuilt on demand, or in the middle of being replaced.
const QStringList leftOut = {QStringLiteral("mattes-v1"), QStringLiteral(".timeline-v1"),
                             QStringLiteral("audio-cache"), QStringLiteral(".metadata-staging"),
                             previousMetadataFolder};
// Stale copies at the top level of a package that has a metadata folder.
const QStringList staleMetadata = {QStringLiteral("project.json"), QStringLiteral("input.json"),
                                   QStringLiteral("steps.json"), QStringLiteral("transcript.json"),
                                   QStringLiteral("cursors")};

QString parentOf(const QString& path) { return QFileInfo(path).path(); }
QString child(const QString& folder, const QString& name) { return folder + QLatin1Char('/') + name; }

// The path with every symbolic link resolved. A path that does not exist yet
// is resolved through its folder, so a destination reached through a link
// into the source is seen for what it is.
QString resolved(const QString& path, FileSystem& fs)
{
    const QString clean = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    QString real;
    if (fs.realPath(clean, real) == 0)
        return real;
    if (fs.realPath(parentOf(clean), real) == 0)
        return QDir::cleanPath(child(real, QFileInfo(clean).fileName()));
    return clean;
}

bool isSameOrInside(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

void copyContents(const QString& package, const QString& target, FileSystem& fs)
{
    const QString metadata = ProjectMetadata::metadataDirectory(package, fs);
    QStringList names;
    throwIfFailed(fs.list(package, names), "opendir", package);
    for (const QString& name : names) {
        if (leftOut.contains(name) || (metadata != package && staleMetadata.contains(name)))
            continue;
        ProjectMetadata::cloneOrCopy(child(package, name), child(target, name), fs);
    }
    // The copy always keeps its metadata in ".metadata".
    if (QFileInfo(metadata).fileName() == previousMetadataFolder)
        ProjectMetadata::cloneOrCopy(metadata, child(target, metadataFolder), fs);
}

} // namespace

void moveIntoPlace(const QString& from, const QString& to, FileSystem& fs)
{
    const int error = fs.rename(from, to, FileSystem::RenameMode::NoReplace);
    if (error == 0)
        return;
    if (error != EINVAL && error != ENOSYS && error != ENOTSUP)
        throw FileSystemError(error, QStringLiteral("rename"), to);
    // No exclusive rename on this file system: claim the name with an empty
    // folder first, which a plain rename then replaces.
    throwIfFailed(fs.mkdir(to), "mkdir", to);
    if (const int renamed = fs.rename(from, to, FileSystem::RenameMode::Replace)) {
        fs.rmdir(to);
        throw FileSystemError(renamed, QStringLiteral("rename"), to);
    }
}

namespace {

void removeQuietly(const QString& path, FileSystem& fs)
{
    try {
        ProjectMetadata::removeItem(path, fs);
    } catch (const Error&) {
    }
}

} // namespace

QString contentType() { return QStringLiteral("application/x-brisktallow-project"); }

bool isPackage(const QString& path)
{
    return QFileInfo(QDir::cleanPath(path)).suffix().toLower() == QLatin1String(fileExtension);
}

QString recordingURLInPackage(const QString& package) { return child(QDir::cleanPath(package), recordingFile); }

QString recordingURLForDocument(const QString& document)
{
    return isPackage(document) ? recordingURLInPackage(document) : document;
}

QString cameraURL(const QString& recording) { return child(parentOf(QDir::cleanPath(recording)), cameraFile); }

QString documentURL(const QString& media)
{
    const QString folder = parentOf(QDir::cleanPath(media));
    return isPackage(folder) ? folder : media;
}

InvalidFileName::InvalidFileName(const QString& path)
    : Error(QCoreApplication::translate("ProjectPackage",
                                        "Die Datei „%1“ konnte nicht gesichert werden, da der Dateiname ungültig ist.")
                .arg(QFileInfo(path).fileName()))
{
}

void duplicate(const QString& from, const QString& to, FileSystem& fs)
{
    const QString source = resolved(from, fs);
    const QString destination = resolved(to, fs);
    if (!isPackage(source) || isSameOrInside(destination, source))
        throw InvalidFileName(to);

    const QString staging = child(parentOf(QDir::cleanPath(to)), QLatin1Char('.') + Uuid::create().toString());
    throwIfFailed(fs.mkdir(staging), "mkdir", staging);
    try {
        ProjectMetadata::withPackageLock(
            source, ProjectMetadata::LockMode::Shared,
            [&](bool) {
                copyContents(source, staging, fs);
                throwIfFailed(fs.copyTimes(source, staging), "utimensat", staging);
            },
            fs);
        moveIntoPlace(staging, to, fs);
    } catch (...) {
        removeQuietly(staging, fs);
        throw;
    }
    removeQuietly(staging, fs);
}

} // namespace vido::ProjectPackage
