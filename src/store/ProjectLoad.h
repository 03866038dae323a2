#pragma once

#include "platform/fs/FileSystem.h"
#include "store/SaveBaseline.h"

#include <QList>
#include <QString>
#include <optional>

namespace vido::ProjectMetadata {

// The largest file a load reads, the input recording's limit: far above what
// hours of a take write, and refused before anything is read.
inline constexpr qint64 metadataFileLimit = InputRecording::fileLimit;

// Reads the project of a package under its lock, with every part merged and
// every migration applied. `baseline` is set when the metadata folder has a
// readable generation. The project carries no schema version. Never changes
// the disk. Throws what reading or decoding a file throws.
EditingProject loadPackage(const QString& package, std::optional<SaveBaseline>& baseline,
                           FileSystem& fs = FileSystem::real());

// Reads the project of a movie outside a package from the files beside it.
EditingProject loadSidecar(const QString& movie, FileSystem& fs = FileSystem::real());

// The saved projects of the other loose movies beside `movie` that keep their
// voiceover clips in its clip folder ("Demo.mp4" and "Demo.mov" both keep
// theirs in "Demo.voiceover"), a project whose movie is gone included.
// Throws when the folder cannot be listed or one of them cannot be read.
QList<EditingProject> loadClipFolderSharers(const QString& movie, FileSystem& fs = FileSystem::real());

// Loads the project of a media file or package: from its package when it
// lies in one, else from the files beside the movie (no baseline then).
EditingProject load(const QString& media, std::optional<SaveBaseline>& baseline, FileSystem& fs = FileSystem::real());

} // namespace vido::ProjectMetadata
