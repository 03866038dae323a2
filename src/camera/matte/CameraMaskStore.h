#pragma once

#include "base/PoolThreads.h"
#include "base/SerialExecutor.h"
#include "base/Uuid.h"
#include "camera/matte/CameraMaskComputation.h"
#include "composition/CameraMattes.h"

#include <QHash>
#include <QString>
#include <condition_variable>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <stop_token>

namespace vido {

class CameraMaskCache;
class StoredCameraMaskCache;

// The one way to the person-matte cache of a take: from disk when its key
// folder holds it, else from one background computation that every caller
// of the same key folder waits for, each with its own progress and its own
// stop. Keeps each matte directory down to its newest cache. All state
// lives on one serial executor.
class CameraMaskStore {
public:
    explicit CameraMaskStore(CameraMaskComputation services = {});
    ~CameraMaskStore(); // stops the computations and waits for them
    CameraMaskStore(const CameraMaskStore&) = delete;
    CameraMaskStore& operator=(const CameraMaskStore&) = delete;

    static CameraMaskStore& shared();

    // Blocks until the cache is there. Throws Cancelled when `stop` is
    // requested or the directory is cleared meanwhile, FileSystemError when
    // the matte directory cannot be made, or the computation's error.
    // `progress` (0…0.99) may be called from any thread.
    std::shared_ptr<const CameraMaskCache> cache(const MediaAsset& asset, const CameraMaskRequest& request,
                                                 const Progress& progress = {}, std::stop_token stop = {});

    // Stops the computations in `directory`, forgets its newest key and
    // deletes it. Throws FileSystemError when it cannot be deleted.
    void clear(const QString& directory);

private:
    using Answer = std::promise<std::shared_ptr<const CameraMaskCache>>;
    struct Waiter {
        std::shared_ptr<Answer> answer;
        Progress progress;
    };
    struct Job {
        Uuid id;
        std::shared_ptr<std::stop_source> stop;
        std::map<Uuid, Waiter> waiters;
        double progress = 0;
    };
    struct Joined {
        std::shared_ptr<const CameraMaskCache> hit;
        std::shared_future<std::shared_ptr<const CameraMaskCache>> answer;
        Uuid waiter;
    };

    Joined join(const MediaAsset& asset, const CameraMaskRequest& request, const Progress& progress,
                const std::stop_token& stop);
    std::shared_ptr<const StoredCameraMaskCache> load(const QString& folder, const QString& key);
    void start(const QString& folder, const MediaAsset& asset, const CameraMaskRequest& request, Job& job);
    void finish(const QString& folder, Uuid job, std::shared_ptr<const CameraMaskCache> cache,
                std::exception_ptr failure);
    void removeWaiter(const QString& folder, Uuid waiter);
    void reportProgress(const QString& folder, Uuid job, double value);
    std::shared_ptr<const CameraMaskCache> install(const QString& temporary, const QString& folder,
                                                   const CameraMaskRequest& request, Uuid job);
    void prune(const QString& directory, const QString& keeping);
    void stopAll();

    CameraMaskComputation services_;
    std::map<QString, Job> inFlight_;
    QHash<QString, QString> latest_;
    std::mutex workersMutex_;
    std::condition_variable workersDone_;
    int workers_ = 0;
    SerialExecutor executor_{"camera-masks"};
    // The application's end stops the computations, so that its callers on
    // the pools end within the quit's grace.
    std::stop_callback<std::function<void()>> closing_{applicationClosing(), [this] { stopAll(); }};
};

} // namespace vido
