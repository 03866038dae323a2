#include "base/Background.h"

#include <QEventLoop>
#include <QObject>
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <stdexcept>
#include <stop_token>
#include <thread>
#include <vector>

using namespace vido;

namespace {

QCoro::Task<std::thread::id> workerOf(BackgroundPriority priority)
{
    const auto work = [] { return std::this_thread::get_id(); };
    auto task = inBackground(work, priority);
    co_return co_await std::move(task);
}

QCoro::Task<std::unique_ptr<int>> movedOnly()
{
    const auto work = [] { return std::make_unique<int>(7); };
    auto task = inBackground(work, BackgroundPriority::utility);
    co_return co_await std::move(task);
}

QCoro::Task<QString> failure(bool inVoidWork)
{
    const auto failing = [] { throw std::runtime_error("kaputt"); };
    const auto failingValue = []() -> int { throw std::runtime_error("kaputt"); };
    try {
        if (inVoidWork) {
            auto task = inBackground(failing);
            co_await std::move(task);
        } else {
            auto task = inBackground(failingValue);
            co_await std::move(task);
        }
    } catch (const std::runtime_error& error) {
        co_return QString::fromUtf8(error.what());
    }
    co_return QString();
}

} // namespace

TEST(Background, RunsOffTheCallersThreadAtEitherPriority)
{
    for (const BackgroundPriority priority : {BackgroundPriority::interactive, BackgroundPriority::utility}) {
        const std::thread::id worker = QCoro::waitFor(workerOf(priority));
        EXPECT_NE(worker, std::thread::id());
        EXPECT_NE(worker, std::this_thread::get_id());
    }
    EXPECT_NE(&backgroundPool(BackgroundPriority::interactive), &backgroundPool(BackgroundPriority::utility));
}

TEST(Background, HandsBackResultsThatCannotBeCopied)
{
    const std::unique_ptr<int> result = QCoro::waitFor(movedOnly());
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, 7);
}

TEST(Background, RethrowsWhatTheWorkThrewToTheAwaiter)
{
    EXPECT_EQ(QCoro::waitFor(failure(true)), QStringLiteral("kaputt"));
    EXPECT_EQ(QCoro::waitFor(failure(false)), QStringLiteral("kaputt"));
}

TEST(Background, JobsAreWaitedForWhenTheirOwnerGoes)
{
    std::stop_source stop;
    std::atomic<bool> started = false;
    std::atomic<bool> ended = false;
    {
        BackgroundJobs jobs;
        const auto work = [&, token = stop.get_token()] {
            started = true;
            while (!token.stop_requested())
                std::this_thread::yield();
            // Slow to end, so an owner that did not wait would see it running.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            ended = true;
        };
        jobs.run(work);
        while (!started)
            std::this_thread::yield();
        stop.request_stop();
    }
    EXPECT_TRUE(ended);
}

TEST(Background, HandsTheResultToALiveReceiverOnItsThreadAndDropsItForAGoneOne)
{
    // One worker: the gone receiver's result comes back before the live one's.
    QThreadPool one;
    one.setMaxThreadCount(1);
    auto* gone = new QObject;
    QObject alive;
    bool goneCalled = false;
    std::thread::id handedOn;
    QEventLoop loop;
    inBackground([] { return 1; }, gone, [&](int) { goneCalled = true; }, one);
    delete gone;
    inBackground([] { return std::this_thread::get_id(); }, &alive,
                 [&](std::thread::id worker) {
                     EXPECT_NE(worker, std::this_thread::get_id());
                     handedOn = std::this_thread::get_id();
                     loop.quit();
                 },
                 one);
    loop.exec();
    EXPECT_EQ(handedOn, std::this_thread::get_id());
    EXPECT_FALSE(goneCalled);
}

TEST(Background, WorkAheadStartsBeforeWorkAlreadyWaitingOnTheSamePool)
{
    QThreadPool one;
    one.setMaxThreadCount(1);
    std::atomic<bool> blocking = false;
    std::atomic<bool> open = false;
    std::mutex lock;
    std::vector<char> order;
    const auto ran = [&](char name) {
        std::lock_guard guard(lock);
        order.push_back(name);
    };
    startInBackground(
        [&] {
            blocking = true;
            while (!open)
                std::this_thread::yield();
        },
        one);
    while (!blocking)
        std::this_thread::yield();
    startInBackground([&] { ran('q'); }, one);
    startInBackground([&] { ran('a'); }, BackgroundThreads(one).ahead());
    EXPECT_TRUE(order.empty()) << "the pool's only worker is busy";
    open = true;
    // Not QFuture::waitForFinished: it would run queued work on this thread.
    one.waitForDone();
    EXPECT_EQ(order, (std::vector<char>{'a', 'q'}));
}
