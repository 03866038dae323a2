#include "base/Background.h"

namespace vido {

// Neither is Qt's global pool: Qt paints large images in parts on that pool
// and the main thread waits for them, so a thumbnail decoding there would
// hold the window's painting back for as long as the decode takes.
QThreadPool& backgroundPool(BackgroundPriority priority)
{
    static QThreadPool& interactive = makeThreadPool();
    static QThreadPool& utility = makeThreadPool(QThread::idealThreadCount(), QThread::LowPriority);
    return priority == BackgroundPriority::interactive ? interactive : utility;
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
