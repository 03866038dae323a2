#pragma once

#include "platform/fs/FileSystem.h"
#include "store/SaveBaseline.h"

#include <QString>
#include <functional>
#include <optional>

namespace vido::ProjectMetadata {

// The copy of a project written to "project.json" of a package: current
// schema version, without the parts that live in files of their own.
EditingProject projectFileForPackage(const EditingProject& project);

// Fills a new metadata folder `staging` for the project. Files equal to the
// baseline's are cloned from `current`, but only while `current` still
// carries the baseline's generation; `generation` becomes the new folder's.
// `progress` hears of each file once it is staged.
void stage(const QString& staging, const QString& current, const std::optional<SaveBaseline>& baseline,
           SaveGeneration& generation, const EditingProject& project,
           const std::function<void(SaveFile)>& progress = {}, FileSystem& fs = FileSystem::real());

// Saves the project into the package under its lock and publishes the new
// metadata folder whole. Returns the baseline for the next save.
SaveBaseline writePackage(const EditingProject& project, const QString& package,
                          const std::optional<SaveBaseline>& baseline, FileSystem& fs = FileSystem::real());

// Saves the project of a movie outside a package into its sidecar file and
// removes the movie's separate transcript and steps files.
void writeSidecar(const EditingProject& project, const QString& movie, FileSystem& fs = FileSystem::real());

// Saves the project of a media file: into its package when it lies in one
// (returning the next save's baseline), else into the movie's sidecar file.
std::optional<SaveBaseline> write(const EditingProject& project, const QString& media,
                                  const std::optional<SaveBaseline>& baseline, FileSystem& fs = FileSystem::real());
// `write` without a baseline, for a finished take.
void save(const EditingProject& project, const QString& media, FileSystem& fs = FileSystem::real());

} // namespace vido::ProjectMetadata
