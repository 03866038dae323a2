#include "audio/engine/cache/AudioRenderEntry.h"

#include "base/Cancelled.h"
#include "base/PoolThreads.h"
#include "platform/fs/FileSystemError.h"
#include "platform/fs/FileWriting.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>

namespace vido::AudioRenderCache {

namespace {

bool holdsFrames(const QString& path)
{
    try {
        return AudioFile::open(path)->length() >= 1;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

QThreadPool& renderPool()
{
    static QThreadPool& pool = makeThreadPool();
    return pool;
}

AudioCacheResidency::LeasePtr render(const Source& source, const AudioTrackEdits& edits, const QString& movie,
                                     const Progress& progress, std::stop_token stop)
{
    const QString url = fileURL(source, edits, movie);
    auto lease = std::make_shared<const AudioCacheResidency::Lease>(url, source.key, !edits.hasChanges());
    WorkPool::shared().run(source, edits, movie, url, progress, stop);
    throwIfStopped(stop);
    AudioCacheResidency::touch(*lease);
    return lease;
}

QString produce(const Source& source, const AudioTrackEdits& edits, const QString& movie, const QString& url,
                const Progress& progress, std::stop_token stop)
{
    throwIfStopped(stop);
    if (holdsFrames(url)) {
        progress(1.0);
        return url;
    }
    const QString folder = QFileInfo(url).path();
    ProjectMetadata::makeFolders(folder);
    const QString scratch = AudioCacheResidency::scratchFile(folder);
    std::optional<QString> second;
    AudioCacheResidency::LeasePtr baseLease;
    try {
        const QString unedited = fileURL(source, AudioTrackEdits(), movie);
        const bool ownFile = source.index == 0 && QFileInfo(source.file).suffix().toLower() == QLatin1String("caf");
        const QString base = ownFile ? source.file : unedited;
        if (!ownFile && unedited != url)
            baseLease = std::make_shared<const AudioCacheResidency::Lease>(unedited, source.key, true);

        const bool fillsRoomTone =
            edits.roomTone && std::any_of(edits.regions.begin(), edits.regions.end(),
                                          [](const AudioRegionEdit& r) { return r.fillRoomTone.value_or(false); });
        std::unique_ptr<AudioFileReader> opened;
        try {
            opened = AudioFile::open(base);
        } catch (const std::exception&) {
        }
        if (fillsRoomTone && !opened) {
            second = AudioCacheResidency::scratchFile(folder);
            decodeAsset(source, AudioTrackEdits(), *second, stop);
            auto decoded = AudioFile::open(*second);
            renderFile(*decoded, edits, nullptr, {}, scratch, progress, stop);
        } else if (!opened || opened->length() < 1) {
            renderAsset(source, edits, scratch, progress, stop);
        } else {
            auto previous = previousRender(source, unedited, edits, url);
            renderFile(*opened, edits, previous ? previous->file.get() : nullptr,
                       previous ? previous->changedRegions : QList<AudioRegionEdit>(), scratch, progress, stop);
        }
        throwIfStopped(stop);
        if (std::rename(QFile::encodeName(scratch).constData(), QFile::encodeName(url).constData()) != 0)
            throwIfFailed(errno ? errno : EIO, "rename", url);
        try {
            ProjectMetadata::writeFileAtomically(editsURL(url), History{QFileInfo(unedited).fileName(), edits}.toJson());
        } catch (const std::exception&) {
            // The cache file is valid without its record.
        }
    } catch (...) {
        AudioCacheResidency::discardScratch(scratch);
        if (second)
            AudioCacheResidency::discardScratch(*second);
        throw;
    }
    if (second)
        AudioCacheResidency::discardScratch(*second);
    progress(1.0);
    AudioCacheResidency::discardScratch(scratch);
    return url;
}

WorkPool::WorkPool()
    : executor_("audio-render-pool")
{
}

WorkPool& WorkPool::shared()
{
    static WorkPool* pool = new WorkPool;
    return *pool;
}

void WorkPool::run(const Source& source, const AudioTrackEdits& edits, const QString& movie, const QString& url,
                   Progress progress, std::stop_token stop)
{
    throwIfStopped(stop);
    struct Joined {
        uint64_t generation;
        uint64_t listener;
        std::shared_ptr<PoolJob> job;
    };
    const Joined joined = executor_.submit([&]() -> Joined {
        const uint64_t listener = nextID_++;
        auto found = jobs_.find(url);
        if (found != jobs_.end()) {
            found->second.listeners.emplace(listener, progress);
            return {found->second.generation, listener, found->second.task->job};
        }
        const uint64_t generation = nextID_++;
        auto task = std::make_shared<Task>();
        task->closing.emplace(applicationClosing(), [stop = task->stop]() mutable { stop.request_stop(); });
        task->job = PoolJob::start(renderPool(), [this, source, edits, movie, url, generation,
                                                  jobStop = task->stop.get_token()] {
            produce(source, edits, movie, url,
                    [this, url, generation](double x) {
                        executor_.post([this, url, generation, x] { report(url, generation, x); });
                    },
                    jobStop);
        });
        Job job{generation, task, {}};
        job.listeners.emplace(listener, progress);
        jobs_.emplace(url, std::move(job));
        return {generation, listener, task->job};
    }).get();

    std::exception_ptr failure;
    {
        std::stop_callback onCancel(stop, [this, url, joined] {
            executor_.post([this, url, joined] { detach(url, joined.generation, joined.listener); });
        });
        try {
            joined.job->wait();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    executor_
        .submit([&] {
            if (!failure && !stop.stop_requested())
                progress(1.0);
            detach(url, joined.generation, joined.listener);
        })
        .get();
    if (failure)
        std::rethrow_exception(failure);
    throwIfStopped(stop);
}

void WorkPool::report(const QString& url, uint64_t generation, double value)
{
    if (!(value < 1))
        return;
    const auto found = jobs_.find(url);
    if (found == jobs_.end() || found->second.generation != generation)
        return;
    for (const auto& [id, listener] : found->second.listeners)
        listener(value);
}

void WorkPool::detach(const QString& url, uint64_t generation, uint64_t listener)
{
    const auto found = jobs_.find(url);
    if (found == jobs_.end() || found->second.generation != generation)
        return;
    found->second.listeners.erase(listener);
    if (!found->second.listeners.empty())
        return;
    found->second.task->stop.request_stop();
    jobs_.erase(found);
}

bool WorkPool::hasJob(const QString& url)
{
    return executor_.submit([&] { return jobs_.count(url) > 0; }).get();
}

} // namespace vido::AudioRenderCache
