#include "input/TypingAnalysis.h"

#include "platform/input/KeyCodes.h"

#include <QPointF>
#include <gtest/gtest.h>

using namespace vido;
using namespace vido::TypingAnalysis;

namespace {

constexpr int64_t letterA = 0;

RecordedInputEvent key(double seconds, int64_t code = letterA, uint64_t modifiers = 0)
{
    RecordedInputEvent event;
    event.seconds = seconds;
    event.kind = RecordedInputEvent::Kind::keyDown;
    event.code = code;
    event.modifiers = modifiers;
    return event;
}

InputRecording typing(const QList<RecordedInputEvent>& events, KeyboardRecordingMode mode = KeyboardRecordingMode::all)
{
    InputRecording recording;
    recording.keyboardMode = mode;
    recording.events = events;
    return recording;
}

ZoomSegment segment(double start, double end)
{
    ZoomSegment zoom;
    zoom.start = start;
    zoom.duration = end - start;
    zoom.enabled = true;
    return zoom;
}

QList<Passage> passagesOf(const QList<double>& times, double minimum)
{
    QList<RecordedInputEvent> events;
    for (double t : times)
        events.append(key(t));
    return passages(typing(events), minimum);
}

} // namespace

TEST(TypingAnalysis, PassagesBreakAfterPausesOf1point2Seconds)
{
    EXPECT_EQ(passagesOf({0, 0.5, 1.0, 1.6, 2.0, 3.3}, 0), (QList<Passage>{{0, 2.0}, {3.3, 3.3}}));
    EXPECT_EQ(passagesOf({0, 0.5, 1.0, 1.6, 2.0, 3.3}, 1.5), (QList<Passage>{{0, 2.0}}));
    // 2.3 − 1.1 counts as a full 1.2 s pause.
    EXPECT_EQ(passagesOf({1.1, 2.3}, 0), (QList<Passage>{{1.1, 1.1}, {2.3, 2.3}}));
    EXPECT_EQ(passagesOf({2.0, 0, 1.0, std::nan("")}, 0), (QList<Passage>{{0, 2.0}}));
    // The minimum length is met within the time tolerance: 2.3 − 0.8 is 1.5.
    EXPECT_EQ(passagesOf({0.8, 1.5, 2.3}, 1.5), (QList<Passage>{{0.8, 2.3}}));

    const QList<RecordedInputEvent> keys{key(0), key(1)};
    for (const auto& recording : {std::optional<InputRecording>(),
                                  std::optional(typing(keys, KeyboardRecordingMode::shortcuts)),
                                  std::optional(typing(keys, KeyboardRecordingMode::off))}) {
        EXPECT_TRUE(passages(recording, 0).isEmpty());
        EXPECT_TRUE(typingZooms(recording, {{0.5, 0.5, 0.5, {}}}).isEmpty());
        EXPECT_TRUE(speedSuggestions(recording, {}, true, {}, 0, 3).isEmpty());
    }
}

TEST(TypingAnalysis, OnlyTypingKeysCount)
{
    RecordedInputEvent up = key(0.5);
    up.kind = RecordedInputEvent::Kind::keyUp;
    RecordedInputEvent noCode = key(0.5);
    noCode.code.reset();
    const struct {
        RecordedInputEvent event;
        bool typing;
    } cases[] = {
        {key(0.5, letterA, ModifierFlag::shift), true},
        {key(0.5, letterA, ModifierFlag::capsLock), true},
        {key(0.5, 36), true},
        {key(0.5, 48), true},
        {key(0.5, 51), true},
        {key(0.5, 117), true},
        {key(0.5, letterA, ModifierFlag::command), false},
        {key(0.5, letterA, ModifierFlag::control), false},
        {key(0.5, letterA, ModifierFlag::option), false},
        {key(0.5, 123), false} /* left arrow */,
        {key(0.5, 53), false} /* Escape */,
        {key(0.5, 76), false} /* Enter */,
        {key(0.5, 122), false} /* F1 */,
        {up, false},
        {noCode, false},
    };
    for (const auto& c : cases) {
        const QList<Passage> found = passages(typing({key(0), c.event}), 0);
        EXPECT_EQ(found.size(), 1);
        EXPECT_EQ(found.value(0).end, c.typing ? 0.5 : 0) << c.event.code.value_or(-1) << ' ' << c.event.modifiers;
    }
}

TEST(TypingAnalysis, TypingZoomsAimAtTheFocusOrTheLastClick)
{
    InputRecording recording = typing({key(10), key(11), key(12), key(13), key(14)});
    const auto zoomWithFocus = [&](QList<TypingFocus> focus, const QList<RecordedClick>& clicks = {}) {
        recording.focusSamples = focus;
        return typingZooms(recording, clicks);
    };

    const QList<ZoomSegment> zooms = zoomWithFocus({{9, 0.9, 0.9, 0.3, {}, {}}, {11, 0.4, 0.6, 0.3, {}, {}}});
    ASSERT_EQ(zooms.size(), 1);
    EXPECT_DOUBLE_EQ(zooms[0].start, 11.5);
    EXPECT_DOUBLE_EQ(zooms[0].duration, 3.3);
    EXPECT_DOUBLE_EQ(zooms[0].magnification, 2.0);
    EXPECT_EQ(QPointF(zooms[0].x, zooms[0].y), QPointF(0.4, 0.6));
    EXPECT_EQ(zooms[0].source, QStringLiteral("keyboard"));
    EXPECT_TRUE(zooms[0].enabled);
    EXPECT_FALSE(zooms[0].easing || zooms[0].style || zooms[0].loupe);

    const struct {
        double width;
        double magnification;
    } widths[] = {{0.5, 1.5}, {0.4, 1.5}, {0.24, 2.5}, {0.005, 2.5}, {0, 2.5}};
    for (const auto& w : widths)
        EXPECT_DOUBLE_EQ(zoomWithFocus({{11, 0.4, 0.6, w.width, {}, {}}})[0].magnification, w.magnification) << w.width;

    // Only protected samples: the last click at or before the start is the target.
    const QList<TypingFocus> protectedOnly{{11, 0.4, 0.6, 0.3, 0.05, true}};
    const QList<RecordedClick> clicks{{12, 0.1, 0.1, {}}, {9, 0.7, 0.2, {}}, {3, 0.5, 0.5, {}}};
    const QList<ZoomSegment> fromClick = zoomWithFocus(protectedOnly, clicks);
    ASSERT_EQ(fromClick.size(), 1);
    EXPECT_EQ(QPointF(fromClick[0].x, fromClick[0].y), QPointF(0.7, 0.2));
    EXPECT_DOUBLE_EQ(fromClick[0].magnification, 1.75);
    EXPECT_TRUE(zoomWithFocus(protectedOnly, {{10.5, 0.1, 0.1, {}}}).isEmpty());

    // A sample at the passage's end does not count, one at its start does.
    EXPECT_TRUE(zoomWithFocus({{14, 0.4, 0.6, 0.3, {}, {}}}).isEmpty());
    EXPECT_EQ(zoomWithFocus({{10, 0.4, 0.6, 0.3, {}, {}}}).size(), 1);
    // Passages shorter than 1.5 s get no zoom.
    recording.events = {key(10), key(11)};
    EXPECT_TRUE(zoomWithFocus({{10, 0.4, 0.6, 0.3, {}, {}}}).isEmpty());
}

TEST(TypingAnalysis, MergingCutsExistingZoomsAroundNewOnes)
{
    ZoomSegment click = segment(0, 10);
    click.source = QStringLiteral("click");
    ZoomSegment typed = segment(4, 6);
    typed.source = QStringLiteral("keyboard");

    const QList<ZoomSegment> merged = mergeZooms({click}, {typed});
    ASSERT_EQ(merged.size(), 3);
    EXPECT_EQ(merged[0].id, click.id);
    EXPECT_DOUBLE_EQ(merged[0].duration, 4);
    EXPECT_EQ(merged[1], typed);
    EXPECT_NE(merged[2].id, click.id);
    EXPECT_DOUBLE_EQ(merged[2].start, 6);
    EXPECT_DOUBLE_EQ(merged[2].duration, 4);
    EXPECT_EQ(merged[2].source, QStringLiteral("click"));

    const QList<ZoomSegment> rightOnly = cut(click, {segment(0.2, 6)});
    ASSERT_EQ(rightOnly.size(), 1);
    EXPECT_EQ(rightOnly[0].id, click.id);
    EXPECT_DOUBLE_EQ(rightOnly[0].start, 6);

    EXPECT_TRUE(cut(click, {segment(-1, 11)}).isEmpty());
    EXPECT_EQ(cut(click, {segment(10, 12)}), QList<ZoomSegment>{click}) << "touching is no overlap";
    // 1.13 − 0.78 counts as the shortest fragment, 0.35 s.
    EXPECT_EQ(cut(segment(0.78, 2), {segment(1.13, 2)}).size(), 1);
    // Cut by two new segments in turn.
    const QList<ZoomSegment> twice = cut(click, {segment(2, 3), segment(5, 6)});
    ASSERT_EQ(twice.size(), 3);
    EXPECT_DOUBLE_EQ(twice[1].start, 3);
    EXPECT_DOUBLE_EQ(twice[1].duration, 2);
    // Sorted by start; equal starts keep their order.
    const ZoomSegment first = segment(1, 2), second = segment(1, 3), later = segment(3, 4);
    EXPECT_EQ(mergeZooms({later, first}, {second}), (QList<ZoomSegment>{second, later}));
    EXPECT_EQ(mergeZooms({later, first, second}, {}), (QList<ZoomSegment>{first, second, later}));
}

TEST(TypingAnalysis, SpeedSuggestionsForLongTyping)
{
    QList<RecordedInputEvent> events;
    for (double t = 10; t <= 20; t += 1)
        events.append(key(t));
    const InputRecording recording = typing(events);

    const QList<SpeedSection> plain = speedSuggestions(recording, {}, false, {}, 4, 3);
    ASSERT_EQ(plain.size(), 1);
    EXPECT_DOUBLE_EQ(plain[0].start, 10.3);
    EXPECT_DOUBLE_EQ(plain[0].end, 19.7);
    EXPECT_EQ(plain[0].rate, 3);
    EXPECT_EQ(plain[0].label, QStringLiteral("Auto: Tippen"));

    const QList<SpeechSpan> speech{{15, 16}};
    const QList<SpeedSection> spoken = speedSuggestions(recording, speech, true, {}, 4, 3);
    ASSERT_EQ(spoken.size(), 1);
    EXPECT_EQ(spoken[0].rate, 1.5);
    EXPECT_EQ(speedSuggestions(recording, speech, true, {}, 4, 1.2)[0].rate, 1.2);
    EXPECT_TRUE(speedSuggestions(recording, speech, false, {}, 4, 3).isEmpty());
    // Speech touching the passage only at its end does not overlap it.
    EXPECT_EQ(speedSuggestions(recording, {{20, 25}}, false, {}, 4, 3).size(), 1);
    EXPECT_TRUE(speedSuggestions(recording, {}, false, {{15, 16, 2, {}}}, 4, 3).isEmpty());
    EXPECT_EQ(speedSuggestions(recording, {}, false, {{19.7, 21, 2, {}}}, 4, 3).size(), 1);
    EXPECT_TRUE(speedSuggestions(recording, {}, false, {}, 11, 3).isEmpty());
    EXPECT_TRUE(speedSuggestions(typing({key(1), key(1.5)}), {}, false, {}, 0.5, 3).isEmpty()) << "0.5 s trims away";
}
