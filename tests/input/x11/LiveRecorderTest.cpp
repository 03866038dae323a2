#include "LiveDisplay.h"

#include "input/x11/X11InputRecorder.h"
#include "platform/input/KeyCodes.h"

#include <QTemporaryDir>
#include <atomic>

using namespace vido;
using namespace vido::live;
using Kind = RecordedInputEvent::Kind;
using Mode = KeyboardRecordingMode;

namespace {

constexpr int64_t keyS = 1, keyQ = 12, keyW = 13;

// The whole 1920 × 1080 screen into a canvas of the same size.
InputRecorder::Config screen(Mode mode)
{
    InputRecorder::Config config;
    config.geometry = InputRecorderGeometry{ std::nullopt, std::nullopt, QRectF(0, 0, 1920, 1080), QSizeF(1920, 1080) };
    config.keyboardMode = mode;
    config.recordsSteps = true;
    return config;
}

QList<RecordedInputEvent> ofKind(const InputRecording& input, Kind kind)
{
    QList<RecordedInputEvent> found;
    for (const RecordedInputEvent& event : input.events) {
        if (event.kind == kind)
            found << event;
    }
    return found;
}

// A prepared recorder started now.
std::unique_ptr<X11InputRecorder> startedRecorder(InputRecorder::Config config)
{
    auto live = std::make_unique<X11InputRecorder>(std::move(config));
    EXPECT_TRUE(live->recorder().prepare().result());
    live->recorder().start(InputClock::now());
    return live;
}

} // namespace

TEST(LiveInputRecorder, ClicksScrollsAndKeysOfAnyProgram)
{
    TestProgram program;
    program.focus(QStringLiteral("text"));
    auto live = startedRecorder(screen(Mode::shortcuts));
    pump(std::chrono::milliseconds(250)); // the front application is known
    xdotool({ "mousemove", "300", "700", "click", "1" });
    pump(std::chrono::milliseconds(700));
    xdotool({ "click", "--repeat", "2", "--delay", "60", "1" });
    pump(std::chrono::milliseconds(700));
    xdotool({ "click", "--repeat", "3", "--delay", "60", "1" });
    pump(std::chrono::milliseconds(700));
    xdotool({ "click", "4", "click", "5", "click", "6", "click", "7" });
    xdotool({ "key", "ctrl+s", "super+s", "ISO_Level3_Shift+q" });
    pump(std::chrono::milliseconds(300));
    const InputRecording input = live->recorder().stop();

    const auto downs = ofKind(input, Kind::buttonDown);
    ASSERT_EQ(downs.size(), 6);
    QList<int64_t> counts;
    for (const RecordedInputEvent& down : downs) {
        counts << down.clickCount.value_or(0);
        EXPECT_DOUBLE_EQ(*down.x, 300.0 / 1920);
        EXPECT_DOUBLE_EQ(*down.y, 700.0 / 1080);
        EXPECT_EQ(down.code, 0);
    }
    EXPECT_EQ(counts, (QList<int64_t>{ 1, 1, 2, 1, 2, 3 }));
    EXPECT_EQ(ofKind(input, Kind::buttonUp).size(), 6);
    QList<QPair<double, double>> scrolls;
    for (const RecordedInputEvent& scroll : ofKind(input, Kind::scroll))
        scrolls << qMakePair(*scroll.scrollX, *scroll.scrollY);
    EXPECT_EQ(scrolls, (QList<QPair<double, double>>{ { 0, 10 }, { 0, -10 }, { 10, 0 }, { -10, 0 } }));
    // AltGr is no shortcut modifier: AltGr+Q is typing, not a shortcut.
    const auto keys = ofKind(input, Kind::keyDown);
    ASSERT_EQ(keys.size(), 2);
    EXPECT_EQ(keys[0].code, keyS);
    EXPECT_EQ(keys[0].modifiers, ModifierFlag::control);
    EXPECT_EQ(keys[1].code, keyS);
    EXPECT_EQ(keys[1].modifiers, ModifierFlag::command);
    EXPECT_FALSE(input.pointer.isEmpty());

    QTemporaryDir folder;
    input.write(folder.path());
    const auto read = InputRecording::read(folder.path());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->events.size(), input.events.size());
    InputRecording expected = input;
    expected.assignStepEventIDs();
    EXPECT_EQ(*read, expected);
}
