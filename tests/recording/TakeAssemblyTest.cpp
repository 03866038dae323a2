#include "recording/TakeAssembly.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vido;

namespace {

TakeSegment segment(double seconds)
{
    TakeSegment s;
    s.screen = "/take/.part-x.mp4";
    s.duration = MediaTime::fromSeconds(seconds, 600);
    return s;
}

PointerSample sample(double seconds) { return PointerSample{seconds, 0.5, 0.5, true, std::nullopt, std::nullopt}; }

RecordedInputEvent event(double seconds, RecordedInputEvent::Kind kind)
{
    RecordedInputEvent e;
    e.seconds = seconds;
    e.kind = kind;
    return e;
}

TEST(TakeAssembly, EmptyTake)
{
    const TakeTimeline timeline = TakeAssembly::timeline({});
    EXPECT_EQ(timeline.duration, MediaTime::zero());
    EXPECT_TRUE(timeline.clicks.isEmpty() && timeline.pointer.isEmpty() && timeline.cameras.isEmpty());
    EXPECT_FALSE(timeline.input);
}

TEST(TakeAssembly, ItemsMoveToTheTakeClockInsideTheirWindow)
{
    TakeSegment first = segment(2.0);
    first.clicks = {{0.0, 0, 0, std::nullopt}, {2.0, 0, 0, std::nullopt}, {-0.1, 0, 0, std::nullopt},
                    {std::nan(""), 0, 0, std::nullopt}};
    first.pointer = {sample(1.0)};
    TakeSegment second = segment(3.0);
    second.clicks = {{2.5, 0, 0, std::nullopt}, {3.0, 0, 0, std::nullopt}};
    TakeSegment third = segment(1.0);
    third.pointer = {sample(0.5), sample(1.0)};
    third.cameraFile = "/take/camera-T.mov";
    third.cameraOffset = 0.25;

    const TakeTimeline timeline = TakeAssembly::timeline({first, second, third});
    EXPECT_EQ(timeline.duration, MediaTime::fromSeconds(6.0, 600));
    ASSERT_EQ(timeline.clicks.size(), 2);
    EXPECT_EQ(timeline.clicks[0].seconds, 0.0);
    EXPECT_EQ(timeline.clicks[1].seconds, 4.5);
    // Each later segment opens with a hidden sample, also one without samples.
    const QList<PointerSample> expected{sample(1.0), PointerSample{2.0, 0, 0, false, std::nullopt, std::nullopt},
                                        PointerSample{5.0, 0, 0, false, std::nullopt, std::nullopt}, sample(5.5)};
    EXPECT_EQ(timeline.pointer, expected);
    ASSERT_EQ(timeline.cameras.size(), 1);
    EXPECT_EQ(timeline.cameras[0].filename, "camera-T.mov");
    EXPECT_EQ(timeline.cameras[0].at, 5.0);
    EXPECT_EQ(timeline.cameras[0].offset, 0.25);
    EXPECT_EQ(timeline.cameras[0].duration, 1.0);
    EXPECT_FALSE(timeline.input);
}

TEST(TakeAssembly, NoSeamBeforeTheFirstPointerSample)
{
    TakeSegment second = segment(1.0);
    second.pointer = {sample(0.0)};
    const TakeTimeline timeline = TakeAssembly::timeline({segment(2.0), second});
    EXPECT_EQ(timeline.pointer, QList<PointerSample>({sample(2.0)}));
}

TEST(TakeAssembly, InputIsMerged)
{
    using Kind = RecordedInputEvent::Kind;
    TakeSegment first = segment(2.0);
    first.input = InputRecording();
    first.input->recordsSteps = true;
    first.input->events = {event(1.0, Kind::keyDown)};
    first.input->cursors.insert("c", CursorSprite{std::nullopt, 16, 16, 1, 1});
    first.input->pointer = {sample(0.5)};
    TakeSegment middle = segment(1.0); // no input
    TakeSegment last = segment(3.0);
    last.input = InputRecording();
    last.input->recordsSteps = false;
    last.input->keyboardMode = KeyboardRecordingMode::all;
    last.input->focusSamples = QList<TypingFocus>{{0.5, 0, 0, 0, std::nullopt, std::nullopt}, {3.5, 0, 0, 0, std::nullopt, std::nullopt}};
    last.input->events = {event(0.5, Kind::buttonDown), event(1.0, Kind::scroll), event(2.0, Kind::typingActivity),
                          event(3.0, Kind::keyDown)};
    last.input->cursors.insert("c", CursorSprite{std::nullopt, 32, 32, 2, 2});

    const TakeTimeline timeline = TakeAssembly::timeline({first, middle, last});
    ASSERT_TRUE(timeline.input);
    const InputRecording& merged = *timeline.input;
    EXPECT_EQ(merged.recordsSteps, true);
    EXPECT_EQ(merged.keyboardMode, KeyboardRecordingMode::all);
    EXPECT_EQ(merged.stepTypedText, false);
    EXPECT_EQ(merged.keyboardPermission, false);
    EXPECT_EQ(merged.focusPermission, false);
    EXPECT_TRUE(merged.pointer.isEmpty());
    EXPECT_EQ(merged.schemaVersion, 4);
    EXPECT_EQ(merged.cursors["c"].width, 16);
    ASSERT_EQ(merged.events.size(), 4);
    EXPECT_EQ(merged.events[0].seconds, 1.0);
    EXPECT_FALSE(merged.events[0].stepSuppressed);
    EXPECT_EQ(merged.events[1].seconds, 3.5);
    EXPECT_EQ(merged.events[1].stepSuppressed, true);
    EXPECT_FALSE(merged.events[2].stepSuppressed); // a scroll never becomes a step
    EXPECT_EQ(merged.events[3].seconds, 5.0);
    EXPECT_EQ(merged.events[3].stepSuppressed, true);
    EXPECT_TRUE(merged.events[0].id); // step identifiers given at the end
    ASSERT_TRUE(merged.focusSamples);
    ASSERT_EQ(merged.focusSamples->size(), 1);
    EXPECT_EQ(merged.focusSamples->at(0).seconds, 3.5);
}

} // namespace
