#include "base/Background.h"

#include <QCoreApplication>
#include <QThread>

namespace vido {

namespace {

// Work still running while the application closes would use fonts and the
// platform after they are gone; the application waits for it first, but not
// forever for a job that hangs.
void finishUtilityWork()
{
    backgroundPool(BackgroundPriority::utility).waitForDone(10000);
}

} // namespace

QThreadPool& backgroundPool(BackgroundPriority priority)
{
    if (priority == BackgroundPriority::interactive)
        return *QThreadPool::globalInstance();
    static QThreadPool* utility = [] {
        auto* pool = new QThreadPool;
        pool->setThreadPriority(QThread::LowPriority);
        qAddPostRoutine(finishUtilityWork);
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
