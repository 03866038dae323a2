#include "camera/matte/CameraMaskStore.h"

#include "base/Cancelled.h"
#include "camera/matte/CameraMaskIndex.h"
#include "camera/matte/StoredCameraMaskCache.h"
#include "platform/fs/FileSystemError.h"
#include "platform/fs/FileMoves.h"
#include "platform/fs/FileWriting.h"
#include "platform/fs/MappedFile.h"
#include "platform/fs/ProjectMetadataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <thread>

namespace vido {

namespace {

QString keyFolder(const CameraMaskRequest& request)
{
    return request.directory + u'/' + request.key;
}

QString folderPath(const QString& path)
{
    return QDir::cleanPath(path);
}

} // namespace

CameraMaskStore::CameraMaskStore(CameraMaskComputation services) : services_(std::move(services)) { }

CameraMaskStore::~CameraMaskStore()
{
    stopAll();
    std::unique_lock lock(workersMutex_);
    workersDone_.wait(lock, [this] { return workers_ == 0; });
}

void CameraMaskStore::stopAll()
{
    executor_.submit([this] {
        for (auto& [folder, job] : inFlight_) {
            job.stop->request_stop();
            for (auto& [id, waiter] : job.waiters)
                waiter.answer->set_exception(std::make_exception_ptr(Cancelled()));
        }
        inFlight_.clear();
    }).get();
}

CameraMaskStore& CameraMaskStore::shared()
{
    static CameraMaskStore store;
    return store;
}

std::shared_ptr<const CameraMaskCache> CameraMaskStore::cache(const MediaAsset& asset, const CameraMaskRequest& request,
                                                              const Progress& progress, std::stop_token stop)
{
    throwIfStopped(stop);
    const Joined joined = executor_.submit([&] { return join(asset, request, progress, stop); }).get();
    if (joined.hit)
        return joined.hit;
    // A caller that stops waiting leaves; the computation goes on for the others.
    const std::stop_callback leave(stop, [this, folder = keyFolder(request), id = joined.waiter] {
        executor_.post([this, folder, id] { removeWaiter(folder, id); });
    });
    return joined.answer.get();
}

CameraMaskStore::Joined CameraMaskStore::join(const MediaAsset& asset, const CameraMaskRequest& request,
                                              const Progress& progress, const std::stop_token& stop)
{
    const QString folder = keyFolder(request);
    latest_.insert(folderPath(request.directory), request.key);
    if (std::shared_ptr<const StoredCameraMaskCache> cache = load(folder, request.key)) {
        prune(request.directory, request.key);
        return {cache, {}, {}};
    }
    ProjectMetadata::makeFolders(request.directory, *services_.fs);
    throwIfStopped(stop);
    const Uuid waiter = Uuid::create();
    auto answer = std::make_shared<Answer>();
    Joined joined{nullptr, answer->get_future().share(), waiter};
    const auto running = inFlight_.find(folder);
    if (running != inFlight_.end()) {
        running->second.waiters.emplace(waiter, Waiter{answer, progress});
        if (progress)
            progress(running->second.progress);
        return joined;
    }
    Job& job = inFlight_[folder];
    job.id = Uuid::create();
    job.stop = std::make_shared<std::stop_source>();
    job.waiters.emplace(waiter, Waiter{answer, progress});
    start(folder, asset, request, job);
    return joined;
}

std::shared_ptr<const StoredCameraMaskCache> CameraMaskStore::load(const QString& folder, const QString& key)
{
    FileSystem& fs = *services_.fs;
    QByteArray json;
    if (fs.readFile(folder + u'/' + QLatin1String(cameraMaskIndexName), cameraMaskIndexLimit, json) != 0)
        return nullptr;
    std::optional<CameraMaskIndex> index = decodeMaskIndex(json);
    if (!index || index->key != key)
        return nullptr;
    int error = 0;
    std::shared_ptr<const MappedFile> bytes = MappedFile::open(folder + u'/' + QLatin1String(cameraMaskRastersName), cameraMaskRastersLimit, error, fs);
    if (!bytes)
        return nullptr;
    // Rasters written in another format (an older cache) are no hit: the
    // frames would show without their masks.
    if (!index->entries.isEmpty() && !readMaskRaster(bytes->bytes(), index->entries.first()))
        return nullptr;
    return std::make_shared<StoredCameraMaskCache>(std::move(*index), std::move(bytes));
}

void CameraMaskStore::start(const QString& folder, const MediaAsset& asset, const CameraMaskRequest& request, Job& job)
{
    {
        std::lock_guard lock(workersMutex_);
        ++workers_;
    }
    const Uuid id = job.id;
    CameraMaskJob work;
    work.stop = job.stop->get_token();
    work.progress = [this, folder, id](double value) {
        executor_.post([this, folder, id, value] { reportProgress(folder, id, value); });
    };
    work.install = [this, folder, request, id](const QString& temporary) {
        return executor_.submit([&] { return install(temporary, folder, request, id); }).get();
    };
    std::thread([this, folder, asset, request, id, work = std::move(work)] {
        std::shared_ptr<const CameraMaskCache> cache;
        std::exception_ptr failure;
        try {
            cache = computeCameraMasks(asset, request, work, services_);
        } catch (...) {
            failure = std::current_exception();
        }
        executor_.post([this, folder, id, cache, failure] { finish(folder, id, cache, failure); });
        std::lock_guard lock(workersMutex_);
        if (--workers_ == 0)
            workersDone_.notify_all();
    }).detach();
}

void CameraMaskStore::finish(const QString& folder, Uuid job, std::shared_ptr<const CameraMaskCache> cache,
                             std::exception_ptr failure)
{
    const auto found = inFlight_.find(folder);
    if (found == inFlight_.end() || found->second.id != job)
        return;
    const std::map<Uuid, Waiter> waiters = std::move(found->second.waiters);
    inFlight_.erase(found);
    for (const auto& [id, waiter] : waiters) {
        if (failure)
            waiter.answer->set_exception(failure);
        else
            waiter.answer->set_value(cache);
    }
}

void CameraMaskStore::removeWaiter(const QString& folder, Uuid waiter)
{
    const auto found = inFlight_.find(folder);
    if (found == inFlight_.end())
        return;
    const auto entry = found->second.waiters.find(waiter);
    if (entry == found->second.waiters.end())
        return;
    const std::shared_ptr<Answer> answer = entry->second.answer;
    found->second.waiters.erase(entry);
    if (found->second.waiters.empty()) {
        found->second.stop->request_stop();
        inFlight_.erase(found);
    }
    answer->set_exception(std::make_exception_ptr(Cancelled()));
}

void CameraMaskStore::reportProgress(const QString& folder, Uuid job, double value)
{
    const auto found = inFlight_.find(folder);
    if (found == inFlight_.end() || found->second.id != job)
        return;
    found->second.progress = value;
    for (const auto& [id, waiter] : found->second.waiters)
        if (waiter.progress)
            waiter.progress(value);
}

std::shared_ptr<const CameraMaskCache> CameraMaskStore::install(const QString& temporary, const QString& folder,
                                                                const CameraMaskRequest& request, Uuid job)
{
    const auto found = inFlight_.find(folder);
    if (found == inFlight_.end() || found->second.id != job)
        throw Cancelled();
    FileSystem& fs = *services_.fs;
    ProjectMetadata::removeItem(folder, fs);
    ProjectMetadata::renameItem(temporary, folder, fs);
    std::shared_ptr<const StoredCameraMaskCache> cache = load(folder, request.key);
    if (!cache)
        throw FileSystemError(EILSEQ, QStringLiteral("read"), folder + u'/' + QLatin1String(cameraMaskIndexName));
    if (latest_.value(folderPath(request.directory)) == request.key)
        prune(request.directory, request.key);
    else
        removeTreeQuietly(fs, folder); // a newer request wants another key; its waiters still get this one
    return cache;
}

void CameraMaskStore::prune(const QString& directory, const QString& keeping)
{
    FileSystem& fs = *services_.fs;
    QStringList names;
    if (fs.list(directory, names) != 0)
        return;
    for (const QString& name : names) {
        if (name == keeping || (name.startsWith(u'.') && !name.startsWith(QStringLiteral(".live-"))))
            continue;
        try {
            ProjectMetadata::removeItem(directory + u'/' + name, fs);
        } catch (const Error&) {
            // Left for the next prune.
        }
    }
}

void CameraMaskStore::clear(const QString& directory)
{
    executor_.submit([&] {
        const QString cleared = folderPath(directory);
        for (auto it = inFlight_.begin(); it != inFlight_.end();) {
            if (folderPath(QFileInfo(it->first).path()) != cleared) {
                ++it;
                continue;
            }
            it->second.stop->request_stop();
            for (auto& [id, waiter] : it->second.waiters)
                waiter.answer->set_exception(std::make_exception_ptr(Cancelled()));
            it = inFlight_.erase(it);
        }
        latest_.remove(cleared);
        ProjectMetadata::removeItem(directory, *services_.fs);
    }).get();
}

} // namespace vido
