#pragma once

#include "audio/engine/cache/AudioCacheResidency.h"
#include "audio/engine/cache/AudioTrackRender.h"
#include "base/PoolJob.h"
#include "base/SerialExecutor.h"

#include <QThreadPool>
#include <functional>
#include <map>
#include <optional>

namespace vido::AudioRenderCache {

// The one way to a track as edited: makes sure its cache file exists and
// returns a lease on it. `progress` gets fractions below 1 while the shared
// job renders, then exactly one 1.0 just before success. Blocks; throws the
// render's error, the file system's error or Cancelled.
AudioCacheResidency::LeasePtr render(const Source& source, const AudioTrackEdits& edits, const QString& movie,
                                     const Progress& progress, std::stop_token stop = {});

// The render job: reuses, patches or renders the cache file `url` and
// publishes it under its name in one step. Only the work pool starts it.
QString produce(const Source& source, const AudioTrackEdits& edits, const QString& movie, const QString& url,
                const Progress& progress, std::stop_token stop);

// One job per cache file however many callers wait for it. Registration
// runs on one serial worker; jobs run on the render pool, or on the waiting
// thread when that is a thread of the render pool that no thread had taken the
// job from; a job nobody waits for any more is cancelled; late reports of a
// given-up job never reach the callers of a newer one.
class WorkPool {
public:
    WorkPool();
    static WorkPool& shared();

    // Returns when the job for `url` has produced the file.
    void run(const Source& source, const AudioTrackEdits& edits, const QString& movie, const QString& url,
             Progress progress, std::stop_token stop);
    void report(const QString& url, uint64_t generation, double value);
    void detach(const QString& url, uint64_t generation, uint64_t listener);

    // Whether a job for `url` is registered (tests).
    bool hasJob(const QString& url);

private:
    struct Task {
        std::stop_source stop;
        // The application's end stops the job as well.
        std::optional<std::stop_callback<std::function<void()>>> closing;
        std::shared_ptr<PoolJob> job;
    };
    struct Job {
        uint64_t generation = 0;
        std::shared_ptr<Task> task;
        std::map<uint64_t, Progress> listeners;
    };

    std::map<QString, Job> jobs_; // touched on the executor only
    uint64_t nextID_ = 1;
    SerialExecutor executor_;
};

// The pool of render jobs and master mixes: user-initiated priority.
QThreadPool& renderPool();

} // namespace vido::AudioRenderCache
