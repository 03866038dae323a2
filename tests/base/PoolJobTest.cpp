#include "base/Background.h"
#include "base/Cancelled.h"
#include "base/ParallelRows.h"
#include "base/PoolJob.h"

#include <QThreadPool>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

using namespace vido;

namespace {

// Until `condition` holds or a minute has passed: a deadlock fails the test
// instead of hanging it.
bool within(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// One thread. Never freed: a pool whose thread deadlocked cannot be.
QThreadPool& onePool()
{
    auto* pool = new QThreadPool;
    pool->setMaxThreadCount(1);
    return *pool;
}

} // namespace

TEST(PoolJob, ATaskWaitingForWorkItQueuedOnItsOwnPoolRunsItItself)
{
    QThreadPool& pool = onePool();
    std::atomic<bool> done = false;
    std::thread::id outer;
    std::thread::id inner;
    pool.start([&] {
        outer = std::this_thread::get_id();
        PoolJob::start(pool, [&] { inner = std::this_thread::get_id(); })->wait();
        done = true;
    });
    ASSERT_TRUE(within([&] { return done.load(); })) << "the pool's only thread waits for work queued behind it";
    EXPECT_EQ(inner, outer);
}

TEST(PoolJob, AWaiterFromElsewhereLeavesTheWorkToThePool)
{
    QThreadPool& pool = onePool();
    std::thread::id worker;
    PoolJob::start(pool, [&] { worker = std::this_thread::get_id(); })->wait();
    EXPECT_NE(worker, std::thread::id());
    EXPECT_NE(worker, std::this_thread::get_id());
}

TEST(PoolJob, WaitersGetTheFailureOrCancelledForWorkThePoolDropped)
{
    QThreadPool& pool = onePool();
    EXPECT_THROW(PoolJob::start(pool, [] { throw std::runtime_error("kaputt"); })->wait(), std::runtime_error);

    std::atomic<bool> open = false;
    std::atomic<bool> blocking = false;
    pool.start([&] {
        blocking = true;
        while (!open)
            std::this_thread::yield();
    });
    ASSERT_TRUE(within([&] { return blocking.load(); }));
    bool ran = false;
    const auto dropped = PoolJob::start(pool, [&] { ran = true; });
    pool.clear();
    EXPECT_THROW(dropped->wait(), Cancelled);
    open = true;
    pool.waitForDone();
    EXPECT_FALSE(ran);
}

// The test command runs this binary once more with the switch set: it must
// leave our pools one thread each, or that run proves nothing.
TEST(PoolJob, TheTestSwitchLeavesEveryPoolOneThread)
{
    if (qEnvironmentVariable("VIDO_ONE_THREAD_POOLS") != QLatin1String("1"))
        GTEST_SKIP() << "runs with VIDO_ONE_THREAD_POOLS=1";
    EXPECT_EQ(poolThreadCount(8), 1);
    EXPECT_EQ(backgroundPool(BackgroundPriority::interactive).maxThreadCount(), 1);
    EXPECT_EQ(backgroundPool(BackgroundPriority::utility).maxThreadCount(), 1);
    EXPECT_EQ(makeThreadPool(4).maxThreadCount(), 1);
    EXPECT_EQ(parallelThreadCount(), 1);
}
