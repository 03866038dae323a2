#include "base/PoolThreads.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMutex>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace vido {

namespace {

// How long the application's end waits for the work still running on its
// pools, all of them together.
constexpr std::chrono::milliseconds quitGrace{10000};

struct Pools {
    QMutex mutex;
    QList<QThreadPool*> list;
};

Pools& pools()
{
    static Pools* made = new Pools;
    return *made;
}

std::stop_source& closing()
{
    static std::stop_source* made = new std::stop_source;
    return *made;
}

// Work still running while the application closes would use fonts and the
// platform after they are gone: the application waits for it first, but not
// forever. Work not yet started never starts, long work is asked to stop,
// and work that has not ended within the grace ends with the process: the
// quit has saved the edits before.
void finishBackgroundWork()
{
    const QList<QThreadPool*> list = [] {
        const QMutexLocker lock(&pools().mutex);
        return pools().list;
    }();
    closing().request_stop();
    for (QThreadPool* pool : list)
        pool->clear();
    const auto deadline = std::chrono::steady_clock::now() + quitGrace;
    bool ended = true;
    for (QThreadPool* pool : list) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        ended = pool->waitForDone(int(std::max<int64_t>(left.count(), 0))) && ended;
    }
    if (ended)
        return;
    qWarning("Hintergrundarbeit lief beim Beenden zu lange und wurde abgebrochen.");
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

} // namespace

int poolThreadCount(int wanted)
{
    static const bool one = qEnvironmentVariable("VIDO_ONE_THREAD_POOLS") == QLatin1String("1");
    return one ? 1 : std::max(1, wanted);
}

std::stop_token applicationClosing()
{
    return closing().get_token();
}

QThreadPool& makeThreadPool(int wanted, QThread::Priority priority)
{
    auto* pool = new QThreadPool;
    pool->setMaxThreadCount(poolThreadCount(wanted));
    pool->setThreadPriority(priority);
    const QMutexLocker lock(&pools().mutex);
    if (pools().list.isEmpty())
        qAddPostRoutine(finishBackgroundWork);
    pools().list.append(pool);
    return *pool;
}

} // namespace vido
