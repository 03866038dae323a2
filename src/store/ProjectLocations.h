#pragma once

#include "platform/fs/FileSystem.h"

#include <QString>

namespace vido::ProjectMetadata {

// Names of the metadata files, inside a metadata folder or appended to a
// loose movie's name ("Demo.mp4" → "Demo.mp4.transcript.json").
inline constexpr char projectFileName[] = "project.json";
inline constexpr char transcriptFileName[] = "transcript.json";
inline constexpr char stepsFileName[] = "steps.json";
inline constexpr char inputFileName[] = "input.json";
inline constexpr char generationFileName[] = ".generation";
inline constexpr char legacyPointerFileName[] = "cursor.json";
inline constexpr char sidecarProjectName[] = "brisktallow.json";

inline QString inFolder(const QString& folder, const char* name)
{
    return folder + QLatin1Char('/') + QLatin1String(name);
}
inline QString besideMovie(const QString& movie, const char* name)
{
    return movie + QLatin1Char('.') + QLatin1String(name);
}

// The project file of a media file or package: "project.json" in the
// metadata folder of its package, else the movie's sidecar
// ("Demo.mp4.brisktallow.json").
QString projectFileURL(const QString& media, FileSystem& fs = FileSystem::real());
// The transcript file of a media file or package: "transcript.json" in the
// metadata folder of its package, else beside the movie
// ("Demo.mov.transcript.json"). Only computed, never checked.
QString transcriptFileURL(const QString& media, FileSystem& fs = FileSystem::real());

} // namespace vido::ProjectMetadata
