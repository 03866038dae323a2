#include "base/Image.h"
#include "base/ParallelRows.h"

#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

using namespace vido;

TEST(Image, RowsStartOn64ByteBoundariesAndViewsShareThePixels)
{
    for (int width : {1, 15, 16, 17, 333}) {
        Image image(width, 3, Image::Contents::Transparent);
        EXPECT_EQ(image.stride() % 64, 0);
        EXPECT_GE(image.stride(), width * 4);
        for (int y = 0; y < 3; ++y)
            EXPECT_EQ(reinterpret_cast<uintptr_t>(image.row(y)) % 64, 0u);
        EXPECT_EQ(image.pixel(width - 1, 2), Rgba8{});
    }
    Image image(10, 8, Image::Contents::Transparent);
    ImageView inner = image.view(QRect(2, 3, 4, 2));
    inner.pixel(1, 1) = {1, 2, 3, 4};
    EXPECT_EQ(image.pixel(3, 4), (Rgba8{1, 2, 3, 4}));
    // A rectangle reaching outside is cut to the image.
    const ImageView edge = image.view(QRect(8, 6, 5, 5));
    EXPECT_EQ(edge.width, 2);
    EXPECT_EQ(edge.height, 2);
    EXPECT_TRUE(image.view(QRect(20, 20, 3, 3)).isEmpty());

    Image copy = image.clone();
    copy.pixel(3, 4) = {};
    EXPECT_EQ(image.pixel(3, 4), (Rgba8{1, 2, 3, 4}));
}

TEST(Image, BuffersReturnToThePoolUpToItsLimit)
{
    ImagePool& pool = ImagePool::shared();
    pool.setLimit(0);
    pool.setLimit(std::size_t(64) << 20);
    const uint8_t* first;
    {
        Image image(100, 100);
        first = image.row(0);
    }
    EXPECT_GT(pool.freeBytes(), 0u);
    Image again(100, 100);
    EXPECT_EQ(again.row(0), first);
    EXPECT_EQ(pool.freeBytes(), 0u);

    pool.setLimit(0);
    { Image dropped(50, 50); }
    EXPECT_EQ(pool.freeBytes(), 0u);
    pool.setLimit(std::size_t(256) << 20);
}

TEST(ParallelRows, CoversEveryRowOnceForAnyThreadCount)
{
    const int saved = parallelThreadCount();
    for (int threads : {1, 2, 5}) {
        setParallelThreadCount(threads);
        EXPECT_EQ(parallelThreadCount(), threads);
        for (int rows : {0, 1, 7, 1000}) {
            std::vector<std::atomic<int>> hits(rows);
            parallelRows(rows, [&](int begin, int end) {
                for (int y = begin; y < end; ++y)
                    hits[y]++;
            }, 1);
            for (int y = 0; y < rows; ++y)
                EXPECT_EQ(hits[y].load(), 1) << threads << " threads, row " << y;
        }
    }
    setParallelThreadCount(saved);
}

TEST(ParallelRows, NestedCallsRunAndFailuresReachTheCaller)
{
    std::atomic<int> inner{0};
    parallelRows(64, [&](int begin, int end) {
        parallelRows(end - begin, [&](int b, int e) { inner += e - b; }, 1);
    }, 1);
    EXPECT_EQ(inner.load(), 64);

    EXPECT_THROW(parallelRows(64, [](int begin, int) {
        if (begin == 0)
            throw std::runtime_error("band failed");
    }, 1),
                 std::runtime_error);
    // The pool still works afterwards.
    std::atomic<int> rows{0};
    parallelRows(100, [&](int begin, int end) { rows += end - begin; }, 1);
    EXPECT_EQ(rows.load(), 100);
}

TEST(ParallelRows, SerialRowsKeepTheWorkOnTheCallingThreadUntilTheyEnd)
{
    const auto bandsAndThreads = [] {
        std::mutex mutex;
        std::set<std::thread::id> threads;
        int bands = 0;
        parallelRows(1000, [&](int, int) {
            const std::lock_guard lock(mutex);
            ++bands;
            threads.insert(std::this_thread::get_id());
        }, 1);
        return std::pair(bands, threads);
    };
    {
        const SerialRows serial;
        {
            const SerialRows nested;
        }
        // Still serial after a nested scope ends.
        const auto [bands, threads] = bandsAndThreads();
        EXPECT_EQ(bands, 1);
        EXPECT_EQ(threads, std::set{std::this_thread::get_id()});
    }
    if (parallelThreadCount() > 1) {
        EXPECT_GT(bandsAndThreads().first, 1);
    }
}

TEST(ParallelRows, CallersOnSeveralThreadsShareThePool)
{
    // The compositor, the camera renderer and the privacy scanner render at once.
    std::atomic<int> total{0};
    std::vector<std::thread> callers;
    for (int c = 0; c < 3; ++c)
        callers.emplace_back([&] {
            for (int i = 0; i < 50; ++i)
                parallelRows(97, [&](int begin, int end) { total += end - begin; }, 1);
        });
    for (std::thread& caller : callers)
        caller.join();
    EXPECT_EQ(total.load(), 3 * 50 * 97);
}
