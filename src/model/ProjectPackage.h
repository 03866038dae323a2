#pragma once

#include "base/Error.h"
#include "platform/fs/FileSystem.h"

#include <QString>

// A project on disk is a package: a folder named "….btlive" holding the
// screen recording, the camera recording, the metadata folder and caches. A
// loose movie outside any package is a project too. Locations are local
// paths.
namespace vido::ProjectPackage {

inline constexpr char fileExtension[] = "btlive";

// The MIME type of project packages, as the desktop integration declares it.
QString contentType();

// Whether the path's extension is "btlive", in any case.
bool isPackage(const QString& path);
// The package's screen recording, "recording.mp4".
QString recordingURLInPackage(const QString& package);
// A package's screen recording, or the loose movie itself.
QString recordingURLForDocument(const QString& document);
// "camera.mov" beside the screen recording.
QString cameraURL(const QString& recording);
// The package that holds a media file, or the media file itself.
QString documentURL(const QString& media);

// Refusal of a copy that is not from a package, or onto or into its source.
class InvalidFileName : public Error {
public:
    explicit InvalidFileName(const QString& path);
};

// Moves `from` to `to` without ever replacing an item there. Where the file
// system has no exclusive rename, the name is claimed with an empty folder
// that a plain rename then replaces. Throws FileSystemError.
void moveIntoPlace(const QString& from, const QString& to, FileSystem& fs = FileSystem::real());

// Copies the package at `from` to the new place `to`, leaving out caches and
// intermediate metadata folders. The copy is assembled under a hidden name
// beside `to` and arrives there in one move that never replaces anything;
// on failure nothing is left behind. Throws InvalidFileName or FileSystemError.
void duplicate(const QString& from, const QString& to, FileSystem& fs = FileSystem::real());

} // namespace vido::ProjectPackage
