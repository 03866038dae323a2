#pragma once

#include "base/Uuid.h"
#include "export/ExportRequest.h"
#include "platform/fs/FileSystem.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <functional>
#include <map>
#include <stop_token>
#include <thread>

namespace vido {

// How the queue runs its jobs and names their files.
struct ExportJobs {
    using Progress = std::function<void(int64_t frames, double fraction)>;
    // Runs one job to its end on the calling thread and answers whether its
    // loudness normalisation was level-limited. Throws the movie writer's
    // PipelineError on a stall, Cancelled when stopped, Error on failure.
    // Audio jobs report no frames (0).
    std::function<bool(const ExportRequest&, std::stop_token, const Progress&)> run;
    // The subtitle files a movie at `destination` will get beside it.
    std::function<QStringList(const EditingProject&, const QString& destination, CaptionFile format)> captionFiles =
        [](const EditingProject&, const QString&, CaptionFile) { return QStringList(); };
    // Puts a finished file on the clipboard.
    std::function<void(const QString& file)> copyFile = [](const QString&) {};
    FileSystem* fs = &FileSystem::real();
};

// The process's export jobs: each under a name no file and no other queued
// job has, run one or two at a time on threads of their own, a job that
// stalled beside another run once more alone, and the last eight results
// kept until shown. Lives on the main thread.
class ExportQueue : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype maxResults = 8;

    enum class State { waiting, running, cancelling, completed, cancelled, failed };
    struct Entry {
        Uuid id;
        QString destination;
        State state = State::waiting;
        // The error text of a failed job.
        QString message;
        double progress = 0;

        bool isActive() const { return state == State::waiting || state == State::running || state == State::cancelling; }
    };

    // `limit` below 2 runs one job at a time, else two.
    ExportQueue(int limit, ExportJobs jobs, QObject* parent = nullptr);
    // Stops the running jobs and waits for them; their entries stay unfinished.
    ~ExportQueue() override;

    // The final destinations, in request order.
    QStringList enqueue(const QList<ExportRequest>& requests);
    // A waiting job ends at once, a running one is asked to stop.
    void cancel(const Uuid& id);
    void removeFinished();
    void removeResult(const Uuid& id);
    int activeCount() const;

    int limit() const { return limit_; }
    const QList<Entry>& entries() const { return entries_; }
    const QList<ExportResult>& results() const { return results_; }

signals:
    void entriesChanged();
    void resultsChanged();

private:
    // How a job's thread ended.
    struct Outcome {
        enum class Kind { completed, stalled, cancelled, failed } kind = Kind::completed;
        bool normalizationLimited = false;
        QString message;
    };

    Entry* entry(const Uuid& id);
    void schedule();
    void start(const Uuid& id, ExportRequest request);
    void updateProgress(const Uuid& id, double fraction);
    void jobEnded(const Uuid& id, const ExportRequest& request, const Outcome& outcome);
    bool retryAlone(const Uuid& id, const ExportRequest& request);
    void finish(const Uuid& id, State state, const QString& message, const ExportRequest& request, bool flag);

    const int limit_;
    const ExportJobs jobs_;
    QList<Entry> entries_;
    QList<ExportResult> results_;
    QHash<Uuid, ExportRequest> pending_;
    std::map<Uuid, std::jthread> workers_;
    QHash<Uuid, QSet<QString>> reservations_;
    QSet<Uuid> overlapped_;
    QSet<Uuid> serialRetry_;
};

} // namespace vido
