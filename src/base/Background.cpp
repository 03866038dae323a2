#include "base/Background.h"

#include <QCoreApplication>
#include <QThread>

namespace vido {

namespace {

// Work still running while the application closes would use fonts and the
// platform after they are gone: the application waits for it first, as long
// as the user's work takes, but not forever for a utility job that hangs.
void finishBackgroundWork()
{
    backgroundPool(BackgroundPriority::utility).waitForDone(10000);
    backgroundPool(BackgroundPriority::interactive).waitForDone();
}

QThreadPool* madePool(QThread::Priority priority)
{
    auto* pool = new QThreadPool;
    pool->setThreadPriority(priority);
    return pool;
}

} // namespace

// Neither is Qt's global pool: Qt paints large images in parts on that pool
// and the main thread waits for them, so a thumbnail decoding there would
// hold the window's painting back for as long as the decode takes.
QThreadPool& backgroundPool(BackgroundPriority priority)
{
    static QThreadPool* interactive = madePool(QThread::InheritPriority);
    static QThreadPool* utility = [] {
        QThreadPool* pool = madePool(QThread::LowPriority);
        qAddPostRoutine(finishBackgroundWork);
        return pool;
    }();
    return priority == BackgroundPriority::interactive ? *interactive : *utility;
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
