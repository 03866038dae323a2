#include "composition/VideoLookahead.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace vido;
using namespace std::chrono_literals;
using Kind = VideoLookahead::State::Kind;

namespace {

// A frame whose one pixel carries its index.
ComposedFrame numbered(int64_t k)
{
    ComposedFrame frame;
    frame.rgba = Image(1, 1);
    frame.rgba.pixel(0, 0) = {uint8_t(k), 0, 0, 255};
    return frame;
}

VideoLookahead::State waitFor(VideoLookahead& ahead)
{
    for (;;) {
        VideoLookahead::State state = ahead.next();
        if (state.kind != Kind::waiting)
            return state;
        std::this_thread::sleep_for(1ms);
    }
}

} // namespace

TEST(VideoLookahead, ReadsAtMostSixAhead)
{
    std::atomic<int> composed = 0;
    VideoLookahead ahead([&](int64_t k) { ++composed; return numbered(k); }, 100, 6);
    ahead.start();
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(composed, 6);
    EXPECT_EQ(waitFor(ahead).frame.rgba.pixel(0, 0).r, 0);
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(composed, 7);
}

TEST(VideoLookahead, HandsOutInOrderThenEnds)
{
    // Later frames finish first.
    VideoLookahead ahead(
        [](int64_t k) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20 - 2 * k));
            return numbered(k);
        },
        8);
    EXPECT_EQ(ahead.next().kind, Kind::waiting); // not started
    ahead.start();
    for (int k = 0; k < 8; ++k) {
        const VideoLookahead::State state = waitFor(ahead);
        ASSERT_EQ(state.kind, Kind::sample);
        EXPECT_EQ(state.frame.rgba.pixel(0, 0).r, k);
    }
    EXPECT_EQ(ahead.next().kind, Kind::ended);
    VideoLookahead empty([](int64_t k) { return numbered(k); }, 0);
    empty.start();
    EXPECT_EQ(empty.next().kind, Kind::ended);
}

TEST(VideoLookahead, FailureComesInItsTurn)
{
    VideoLookahead ahead(
        [](int64_t k) {
            if (k == 1)
                throw Error(QStringLiteral("kaputt"));
            return numbered(k);
        },
        3);
    ahead.start();
    EXPECT_EQ(waitFor(ahead).kind, Kind::sample);
    std::this_thread::sleep_for(20ms);
    EXPECT_THROW(ahead.next(), Error);
    EXPECT_EQ(waitFor(ahead).frame.rgba.pixel(0, 0).r, 2);
}

TEST(VideoLookahead, StopWaitsForTheFrameBeingComposed)
{
    std::atomic<bool> inside = false;
    std::atomic<bool> finished = false;
    VideoLookahead ahead(
        [&](int64_t k) {
            inside = true;
            std::this_thread::sleep_for(50ms);
            finished = true;
            return numbered(k);
        },
        1);
    ahead.start();
    while (!inside)
        std::this_thread::yield();
    ahead.stopAndWait();
    EXPECT_TRUE(finished);
    EXPECT_EQ(ahead.next().kind, Kind::ended);

    VideoLookahead never([](int64_t k) { return numbered(k); }, 10);
    const auto start = std::chrono::steady_clock::now();
    never.stopAndWait();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
}
