#include "base/Background.h"

#include <QThread>

namespace vido {

QThreadPool& backgroundPool(BackgroundPriority priority)
{
    if (priority == BackgroundPriority::interactive)
        return *QThreadPool::globalInstance();
    static QThreadPool* utility = [] {
        auto* pool = new QThreadPool;
        pool->setThreadPriority(QThread::LowPriority);
        return pool;
    }();
    return *utility;
}

BackgroundJobs::~BackgroundJobs()
{
    for (QFuture<void>& job : jobs_)
        job.waitForFinished();
}

void BackgroundJobs::keep(QFuture<void> job)
{
    jobs_.removeIf([](const QFuture<void>& kept) { return kept.isFinished(); });
    jobs_.append(std::move(job));
}

} // namespace vido
