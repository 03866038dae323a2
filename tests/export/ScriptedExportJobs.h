#pragma once

#include "base/Cancelled.h"
#include "base/Error.h"
#include "composition/MovieWriter.h"
#include "export/ExportQueue.h"

#include <QHash>
#include <condition_variable>
#include <mutex>

namespace vido::test {

// Jobs that run until the test tells each (by destination) how to end.
class ScriptedJobs {
public:
    enum class End { complete, completeLimited, stall, fail, ignoreStopAndComplete };

    ExportJobs jobs()
    {
        ExportJobs jobs;
        jobs.run = [this](const ExportRequest& request, std::stop_token stop, const ExportJobs::Progress& progress) {
            return run(request.destination, stop, progress);
        };
        jobs.copyFile = [this](const QString& file) { copied.append(file); };
        jobs.captionFiles = [](const EditingProject&, const QString& destination, CaptionFile) {
            return QStringList{destination.chopped(4) + "_de.srt"};
        };
        return jobs;
    }

    void end(const QString& destination, End how)
    {
        const std::lock_guard lock(mutex_);
        ends_[destination] = how;
        changed_.notify_all();
    }
    void report(const QString& destination, int64_t frames, double fraction)
    {
        const std::lock_guard lock(mutex_);
        reports_[destination].append({frames, fraction});
        changed_.notify_all();
    }
    int starts(const QString& destination)
    {
        const std::lock_guard lock(mutex_);
        return starts_.value(destination);
    }

    QStringList copied;

private:
    bool run(const QString& destination, std::stop_token stop, const ExportJobs::Progress& progress)
    {
        std::unique_lock lock(mutex_);
        ++starts_[destination];
        for (;;) {
            changed_.wait(lock, stop, [&] { return ends_.contains(destination) || !reports_[destination].isEmpty(); });
            for (const auto& [frames, fraction] : std::exchange(reports_[destination], {}))
                progress(frames, fraction);
            if (const auto how = ends_.find(destination); how != ends_.end()) {
                const End end = *how;
                ends_.erase(how);
                switch (end) {
                case End::complete:
                case End::ignoreStopAndComplete: return false;
                case End::completeLimited: return true;
                case End::stall: throw MovieWriter::PipelineError(std::chrono::seconds(30));
                case End::fail: throw Error("Platte voll.");
                }
            }
            if (stop.stop_requested())
                throw Cancelled();
        }
    }

    std::mutex mutex_;
    std::condition_variable_any changed_;
    QHash<QString, End> ends_;
    QHash<QString, QList<std::pair<int64_t, double>>> reports_;
    QHash<QString, int> starts_;
};

} // namespace vido::test
