#pragma once

#include "composition/Composition.h"
#include "model/EditingProject.h"

#include <QString>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

namespace vido {

struct ExportRequest;

// The recording ready for its video jobs: the composition with the edited audio in it.
struct PreparedMedia {
    MediaAsset asset;
    std::optional<int> musicTrack;
    // The edited audio is rendered in; else each job puts it in itself.
    bool audioPrepared = false;
};

// One recording in the export queue, shared by the requests of one export
// action: its media are prepared once, on a thread of their own, for every
// video job that asks; a failed preparation fails every job of the source.
class BatchExportSource {
public:
    using Prepare = std::function<PreparedMedia(const QString& file, const EditingProject&, std::stop_token)>;
    using Progress = std::function<void(int64_t frames, double fraction)>;
    // Writes one job from the prepared media, on the calling thread.
    using Render = std::function<bool(const PreparedMedia&, const ExportRequest&, std::stop_token, const Progress&)>;

    BatchExportSource(QString file, EditingProject project, Prepare prepare, Render render);
    // Stops a preparation still running and waits for it.
    ~BatchExportSource();
    BatchExportSource(const BatchExportSource&) = delete;
    BatchExportSource& operator=(const BatchExportSource&) = delete;

    const QString& file() const { return file_; }

    // Blocking, on a job's thread. Throws the preparation's error, the
    // render's error, or Cancelled; a job stopped while it waits stops the
    // preparation only when no other job waits for it.
    bool exportVideo(const ExportRequest& request, std::stop_token stop, const Progress& progress);

private:
    struct Preparation {
        std::stop_source stop;
        bool done = false;
        std::optional<PreparedMedia> media;
        std::exception_ptr error;
        int listeners = 0;
    };

    PreparedMedia media(std::stop_token stop);

    const QString file_;
    const EditingProject project_;
    const Prepare prepare_;
    const Render render_;
    std::mutex mutex_;
    std::condition_variable_any ready_;
    std::shared_ptr<Preparation> preparation_;
    std::vector<std::shared_ptr<Preparation>> started_;
    std::vector<std::jthread> threads_;
};

} // namespace vido
