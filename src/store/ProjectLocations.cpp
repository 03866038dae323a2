#include "store/ProjectLocations.h"

#include "model/ProjectPackage.h"
#include "platform/fs/PackageLock.h"

namespace vido::ProjectMetadata {

QString projectFileURL(const QString& media, FileSystem& fs)
{
    const QString document = ProjectPackage::documentURL(media);
    if (ProjectPackage::isPackage(document))
        return inFolder(metadataDirectory(document, fs), projectFileName);
    return besideMovie(document, sidecarProjectName);
}

QString transcriptFileURL(const QString& media, FileSystem& fs)
{
    const QString document = ProjectPackage::documentURL(media);
    if (ProjectPackage::isPackage(document))
        return inFolder(metadataDirectory(document, fs), transcriptFileName);
    return besideMovie(document, transcriptFileName);
}

} // namespace vido::ProjectMetadata
