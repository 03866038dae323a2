#pragma once

#include "composition/ExportOrder.h"
#include "composition/MovieWriter.h"
#include "platform/fs/FileSystem.h"

#include <QCoroTask>
#include <functional>
#include <optional>
#include <stop_token>

namespace vido::EditorVideo {

// One movie export as the export queue hands it over: the order with the
// media prepared for it.
struct MovieExportJob : ExportOrder {
    MediaAsset asset;
    std::optional<int> musicTrack;
    std::optional<QString> sourceURL;
    bool replaceExisting = false;
    bool audioPrepared = true;
    // The later subsystems that take part in the movie.
    MediaServices services = {};
};

// Writes the export inside a hidden work folder beside the destination
// (".BRISKTALLOW-" and a UUID, held while the job runs, HeldFolder) and moves
// the movie and its caption files into place only when all of it is
// complete; any failure or cancel removes the folder and leaves the
// destinations as they were. Work folders left there by killed exports are
// removed first. Returns whether the exported audio came from a level-limited
// render. Blocking, for a worker thread; throws the failing step's error
// (naming the destinations, never the work folder's files) or Cancelled.
bool exportMovie(const MovieExportJob& request, const std::function<void(ExportProgress)>& progress,
                 std::stop_token stop = {}, FileSystem& fs = FileSystem::real(),
                 const MovieWriter::Options& writerOptions = {});

// The same job on a worker thread, for the export queue's coroutines.
QCoro::Task<bool> exportMovieTask(MovieExportJob request, std::function<void(ExportProgress)> progress,
                                  std::stop_token stop = {});

} // namespace vido::EditorVideo
