#include "base/SerialExecutor.h"

#include <QCoroTask>
#include <QCoroTimer>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

TEST(SerialExecutor, RunsTasksInOrderOnOneThread)
{
    vido::SerialExecutor executor("test");
    std::vector<int> order;
    std::thread::id first;
    for (int i = 0; i < 100; ++i)
        executor.post([&, i] {
            if (i == 0)
                first = std::this_thread::get_id();
            EXPECT_EQ(std::this_thread::get_id(), first);
            order.push_back(i);
        });
    executor.waitUntilIdle();
    ASSERT_EQ(order.size(), 100u);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_NE(first, std::this_thread::get_id());
}

TEST(SerialExecutor, HandsResultsAndFailuresBack)
{
    vido::SerialExecutor executor;
    EXPECT_EQ(executor.submit([] { return 42; }).get(), 42);
    auto failing = executor.submit([]() -> int { throw std::runtime_error("x"); });
    EXPECT_THROW(failing.get(), std::runtime_error);
    executor.post([] { throw std::runtime_error("nobody listens"); });
    EXPECT_EQ(executor.submit([] { return 1; }).get(), 1); // the worker survived
}

namespace {
QCoro::Task<int> waitThenAnswer()
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(5);
    co_await timer;
    co_return 7;
}
} // namespace

TEST(Coroutines, AwaitOnTheMainEventLoop)
{
    EXPECT_EQ(QCoro::waitFor(waitThenAnswer()), 7);
}
