#include "LiveDisplay.h"

#include "guides/AccessibleStepTargetSampler.h"
#include "input/x11/X11InputRecorder.h"
#include "platform/a11y/AccessibilityFocus.h"
#include "platform/input/KeyCodes.h"
#include "platform/input/X11WindowServer.h"
#include "support/threads/BusyCores.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <optional>
#include <unistd.h>

using namespace vido;
using namespace vido::live;
using Kind = RecordedInputEvent::Kind;
using Mode = KeyboardRecordingMode;

namespace {

constexpr int64_t keyS = 1, keyQ = 12, keyW = 13, keyK = 40;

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

// A prepared recorder started now; `origin` receives its start.
std::unique_ptr<X11InputRecorder> startedRecorder(InputRecorder::Config config, uint64_t* origin = nullptr)
{
    auto live = std::make_unique<X11InputRecorder>(std::move(config));
    EXPECT_TRUE(live->recorder().prepare().result());
    const uint64_t now = InputClock::now();
    live->recorder().start(now);
    if (origin)
        *origin = now;
    return live;
}

constexpr uint8_t homeRow[] = { 38, 39, 40, 41, 42, 43, 44, 45, 46 }; // a s d f g h j k l

// Runs `work` on a thread of its own while this one waits in Qt's event
// loop, as the application's main thread does.
void whileTheEventLoopRuns(const std::function<void()>& work)
{
    QEventLoop loop;
    std::thread worker([&] {
        work();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
}

// Starts the GTK test program; the lines it printed before "ready".
QStringList startGtk(QProcess& gtk, const QStringList& arguments = {})
{
    gtk.start(QStringLiteral(VIDO_GTK_TEST_PROGRAM), arguments);
    QByteArray output;
    // Lines may come in pieces.
    while (!output.contains("ready\n") && gtk.waitForReadyRead(10'000))
        output += gtk.readAllStandardOutput();
    const QStringList lines = QString::fromUtf8(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const qsizetype ready = lines.indexOf(QStringLiteral("ready"));
    EXPECT_GE(ready, 0) << gtk.readAllStandardError().toStdString();
    return lines.mid(0, ready);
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

// The sampler keeps running with every core busy; how close it keeps to
// 120 Hz there is a figure of bench/input_recorder.
TEST(LiveInputRecorder, PointerTrackRunsWithEveryCoreBusy)
{
    FakeInput input;
    input.move(100, 100);
    std::optional<test::BusyCores> busy(std::in_place);
    std::atomic<bool> running = true;
    std::thread mover([&] {
        for (int step = 0; running; ++step) {
            input.move(100 + step % 800, 100 + step % 500);
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
    });
    auto config = screen(Mode::off);
    auto live = startedRecorder(config);
    pump(std::chrono::milliseconds(3200));
    const InputRecording recording = live->recorder().stop();
    running = false;
    mover.join();
    busy.reset();

    QList<PointerSample> sampled;
    for (const PointerSample& sample : recording.pointer) {
        if (!sample.interpolated)
            sampled << sample;
    }
    ASSERT_GE(sampled.size(), 2);
    for (qsizetype i = 1; i < recording.pointer.size(); ++i)
        ASSERT_GT(recording.pointer[i].seconds, recording.pointer[i - 1].seconds) << "sample " << i;
    EXPECT_TRUE(std::all_of(recording.pointer.begin(), recording.pointer.end(),
                            [](const PointerSample& s) { return s.visible; }));
}

TEST(LiveInputRecorder, PointerSamplesAreStampedWithTheirMoment)
{
    // The pointer moves one point a millisecond along rows of 1000; the
    // server has made move n by moved[n] and not yet move n + 1. A sample at
    // (x, y) shows move n = (y − 100) × 1000 + x − 100: it was read before
    // moved[n + 1], and so, stamped when it was read, it is stamped before
    // that too, however late it was added to the track.
    FakeInput input;
    input.move(100, 100);
    uint64_t origin = 0;
    auto live = startedRecorder(screen(Mode::off), &origin);
    std::vector<uint64_t> moved;
    std::thread mover([&] {
        for (int step = 0; step < 2000; ++step) {
            input.move(100 + step % 1000, 100 + step / 1000);
            std::free(xcb_get_input_focus_reply(input.connection(), xcb_get_input_focus(input.connection()), nullptr));
            moved.push_back(InputClock::now());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    mover.join();
    const InputRecording recording = live->recorder().stop();

    int checked = 0;
    for (const PointerSample& sample : recording.pointer) {
        const int step = (qRound(sample.y * 1080) - 100) * 1000 + qRound(sample.x * 1920) - 100;
        if (!sample.visible || sample.interpolated || step < 0 || step + 1 >= int(moved.size()))
            continue;
        ++checked;
        EXPECT_LT(sample.seconds, double(moved[size_t(step + 1)] - origin) / 1e9) << "move " << step;
    }
    EXPECT_GT(checked, 0);
}

// From the first geometry reading after the close on (one every 0.1 s),
// the pointer is outside a window that is no more.
TEST(LiveInputRecorder, AClosedWindowLosesItsBounds)
{
    FakeInput input;
    xcb_connection_t* c = input.connection();
    const xcb_window_t window = xcb_generate_id(c);
    const xcb_screen_t* screenData = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, input.root(), 200, 200, 400, 300, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screenData->root_visual, 0, nullptr);
    xcb_map_window(c, window);
    xcb_flush(c);
    input.move(300, 300);
    auto config = screen(Mode::off);
    config.geometry = InputRecorderGeometry{ window, std::nullopt, QRectF(200, 200, 400, 300), QSizeF(800, 600) };
    uint64_t origin = 0;
    auto live = startedRecorder(config, &origin);
    pump(std::chrono::milliseconds(300));
    const double closedAt = double(InputClock::now() - origin) / 1e9;
    xcb_destroy_window(c, window);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); // the server has closed it
    live->recorder().trackGeometry(); // the reading the geometry timer makes at its next turn
    pump(std::chrono::milliseconds(400));
    const InputRecording recording = live->recorder().stop();
    ASSERT_FALSE(recording.pointer.isEmpty());
    EXPECT_TRUE(recording.pointer.first().visible);
    const auto gone = std::find_if(recording.pointer.begin(), recording.pointer.end(),
                                   [](const PointerSample& s) { return !s.visible; });
    ASSERT_NE(gone, recording.pointer.end());
    EXPECT_GE(gone->seconds, closedAt);
    EXPECT_TRUE(std::none_of(gone, recording.pointer.end(), [](const PointerSample& s) { return s.visible; }));
}

TEST(LiveInputRecorder, TwoCursorShapesGiveTwoEntries)
{
    TestProgram program;
    FakeInput input;
    const QPoint plain = program.rect(QStringLiteral("first")).topLeft() + QPoint(500, 350);
    const QPoint ibeam = program.centre(QStringLiteral("ibeam"));
    input.move(plain.x(), plain.y());
    pump(std::chrono::milliseconds(200));
    auto live = startedRecorder(screen(Mode::off));
    for (const QPoint& at : { ibeam, plain, ibeam, plain }) {
        input.move(at.x(), at.y());
        pump(std::chrono::milliseconds(200));
    }
    const InputRecording recording = live->recorder().stop();
    EXPECT_EQ(recording.cursors.size(), 2);
    QSet<QString> shown;
    for (const PointerSample& sample : recording.pointer) {
        if (sample.cursorID)
            shown.insert(*sample.cursorID);
    }
    EXPECT_EQ(shown.size(), 2);
}

TEST(LiveInputRecorder, FocusAndStackingBetweenWindows)
{
    TestProgram program;
    FakeInput input;
    xcb_connection_t* c = input.connection();
    const uint32_t first = program.window(QStringLiteral("first"));
    const uint32_t second = program.window(QStringLiteral("second"));
    auto config = screen(Mode::shortcuts);
    const QRect secondFrame = program.rect(QStringLiteral("second"));
    config.geometry = InputRecorderGeometry{ second, int32_t(program.pid()), QRectF(secondFrame), QSizeF(secondFrame.size()) };
    auto live = startedRecorder(config);

    // The first window on top and focused: keys are not the recorded window's.
    xdotool({ "windowraise", QString::number(first), "windowfocus", QString::number(first) });
    pump(std::chrono::milliseconds(300));
    xdotool({ "key", "ctrl+s" });
    pump(std::chrono::milliseconds(200));
    // The second raised and named active in _NET_ACTIVE_WINDOW, as a window manager would.
    xdotool({ "windowraise", QString::number(second) });
    const char name[] = "_NET_ACTIVE_WINDOW";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, input.root(), atom->atom, XCB_ATOM_WINDOW, 32, 1, &second);
    xcb_flush(c);
    pump(std::chrono::milliseconds(300));
    xdotool({ "key", "ctrl+w" });
    pump(std::chrono::milliseconds(200));
    xcb_delete_property(c, input.root(), atom->atom);
    xcb_flush(c);
    std::free(atom);
    InputDiagnostics diagnostics;
    const InputRecording recording = live->recorder().stop([&](const InputDiagnostics& d) { diagnostics = d; });
    const auto keys = ofKind(recording, Kind::keyDown);
    ASSERT_EQ(keys.size(), 1);
    EXPECT_EQ(keys[0].code, keyW);
    EXPECT_EQ(diagnostics.keys[InputDiagnostics::Reason::scope], 1);
}

// Tk and plain X programs state no process id on their windows: the
// program is still known, so its shortcuts are kept and its typing is not.
TEST(LiveInputRecorder, ShortcutsOfAProgramWithoutAProcessIdOnItsWindowAreKept)
{
    TestProgram program;
    FakeInput input;
    xcb_connection_t* c = input.connection();
    const char name[] = "_NET_WM_PID";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    xcb_delete_property(c, program.window(QStringLiteral("first")), atom->atom);
    xcb_flush(c);
    std::free(atom);
    program.focus(QStringLiteral("text"));
    auto live = startedRecorder(screen(Mode::shortcuts));
    pump(std::chrono::milliseconds(250)); // the front application is known
    xdotool({ "key", "a", "b", "ctrl+k" });
    pump(std::chrono::milliseconds(300));
    const InputRecording recording = live->recorder().stop();
    const auto keys = ofKind(recording, Kind::keyDown);
    ASSERT_EQ(keys.size(), 1);
    EXPECT_EQ(keys[0].code, keyK);
    EXPECT_EQ(keys[0].modifiers, ModifierFlag::control);
}

TEST(LiveInputRecorder, PasswordFieldsAndBlockedProgramsNeverYieldKeys)
{
    AccessibilityFocus& focus = AccessibilityFocus::real();
    ASSERT_TRUE(focus.trusted()) << "no accessibility bus";
    TestProgram program;
    FakeInput input;
    constexpr uint8_t q = 24, w = 25, ctrl = 37;
    // The text field has the focus, and the focus events have seen the
    // password field lose it.
    const auto leftThePasswordField = [&] {
        const uint64_t asked = InputClock::now();
        const auto reading = focus.reading(int32_t(program.pid()));
        const ProtectedFocus events = focus.protectedFocus();
        return reading && !reading->isProtected && events.answered && (!events.until || *events.until < asked);
    };
    // Fifty rounds in all, half in each mode.
    for (const Mode mode : { Mode::shortcuts, Mode::all }) {
        auto live = startedRecorder(screen(mode));
        InputRecorder& recorder = live->recorder();
        ASSERT_TRUE(recorder.focusAccess());
        program.focus(QStringLiteral("text"));
        recorder.checkFrontApplication(); // as its timer does at its next turn
        for (int round = 0; round < 25; ++round) {
            program.focus(QStringLiteral("password"));
            input.tap(q);
            input.tap(q, ctrl);
            program.focus(QStringLiteral("text"));
            input.tap(w);
            input.tap(w, ctrl);
        }
        ASSERT_TRUE(pumpUntil([&] { return leftThePasswordField() && recorder.undecidedKeys() == 0; },
                              std::chrono::seconds(20))) << int(mode);
        const qsizetype before = ofKind(recorder.recordedSoFar(), Kind::keyDown).size();
        input.tap(w, ctrl); // well after the password field
        ASSERT_TRUE(pumpUntil([&] {
            return ofKind(recorder.recordedSoFar(), Kind::keyDown).size() > before && recorder.undecidedKeys() == 0;
        }, std::chrono::seconds(20))) << int(mode);
        // A program whose class is on the block list.
        xdotool({ "set_window", "--class", "KeePassXC", QString::number(program.window(QStringLiteral("second"))) });
        program.focus(QStringLiteral("other"));
        recorder.checkFrontApplication();
        xdotool({ "key", "q", "ctrl+q" });
        pump(std::chrono::milliseconds(200));
        const InputRecording recording = live->recorder().stop();
        const auto keys = ofKind(recording, Kind::keyDown);
        EXPECT_FALSE(keys.isEmpty()) << int(mode);
        for (const RecordedInputEvent& key : keys)
            EXPECT_NE(key.code, keyQ) << int(mode);
        xdotool({ "set_window", "--class", "input_x11_test_program", QString::number(program.window(QStringLiteral("second"))) });
    }
}

TEST(LiveInputRecorder, EveryLetterTypedIntoAGtkFieldIsKeptWhileTheEventLoopRuns)
{
    AccessibilityFocus& focus = AccessibilityFocus::real();
    ASSERT_TRUE(focus.trusted()) << "no accessibility bus";
    QProcess gtk;
    const QString window = startGtk(gtk).value(0);
    ASSERT_FALSE(window.isEmpty());
    xdotool({ "windowfocus", window });
    const int32_t pid = int32_t(gtk.processId());
    ASSERT_TRUE(pumpUntil([&] { return focus.reading(pid).has_value(); }, std::chrono::milliseconds(5000)));

    auto live = startedRecorder(screen(Mode::all));
    pump(std::chrono::milliseconds(400));
    std::atomic<int> unanswered = 0;
    std::atomic<int> asked = 0;
    whileTheEventLoopRuns([&] {
        FakeInput input;
        for (int i = 0; i < 300; ++i) {
            input.tap(homeRow[i % 9]);
            if (i % 10 == 0) {
                unanswered += !focus.reading(pid).has_value();
                ++asked;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    });
    InputDiagnostics diagnostics;
    const InputRecording recording = live->recorder().stop([&](const InputDiagnostics& d) { diagnostics = d; });
    // Replies taken by the event loop leave readings unanswered in runs; on a
    // starved machine one may still miss its short call limit now and then.
    EXPECT_LE(unanswered * 10, asked.load()) << unanswered << " of " << asked << " readings unanswered";
    EXPECT_EQ(ofKind(recording, Kind::keyDown).size(), 300) << diagnostics.summary().toStdString();
    gtk.kill();
    gtk.waitForFinished();
}

// With every core busy, readings of the focus come late or not at all: a
// letter waits for the next one instead of being lost, and one typed into
// a password field is still never kept.
TEST(LiveInputRecorder, EveryLetterIsKeptWithEveryCoreBusyAndNoneOfAPasswordField)
{
    AccessibilityFocus& focus = AccessibilityFocus::real();
    ASSERT_TRUE(focus.trusted()) << "no accessibility bus";
    QProcess gtk;
    const QStringList lines = startGtk(gtk);
    ASSERT_EQ(lines.size(), 2);
    const QStringList rect = lines[1].split(QLatin1Char(' '));
    ASSERT_EQ(rect.size(), 4);
    const QPoint password = QRect(rect[0].toInt(), rect[1].toInt(), rect[2].toInt(), rect[3].toInt()).center();
    xdotool({ "windowfocus", lines[0] });
    const int32_t pid = int32_t(gtk.processId());
    ASSERT_TRUE(pumpUntil([&] { return focus.reading(pid).has_value(); }, std::chrono::milliseconds(5000)));

    std::optional<test::BusyCores> busy(std::in_place);
    uint64_t origin = 0;
    auto live = startedRecorder(screen(Mode::all), &origin);
    InputRecorder& recorder = live->recorder();
    // Key stamps are whole milliseconds: one from the start's own millisecond
    // would lie before the start.
    ASSERT_TRUE(pumpUntil([&] { return InputClock::now() / 1'000'000 > origin / 1'000'000; }, std::chrono::seconds(5)));
    whileTheEventLoopRuns([&] {
        FakeInput input;
        for (int i = 0; i < 300; ++i) {
            input.tap(homeRow[i % 9]);
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
    });
    // The letters are kept for good before the focus moves on.
    EXPECT_TRUE(pumpUntil([&] {
        return ofKind(recorder.recordedSoFar(), Kind::keyDown).size() == 300 && recorder.undecidedKeys() == 0;
    }, std::chrono::seconds(30))) << recorder.undecidedKeys() << " keys undecided";
    xdotool({ "mousemove", QString::number(password.x()), QString::number(password.y()), "click", "1" });
    ASSERT_TRUE(pumpUntil([&] { const auto reading = focus.reading(pid); return reading && reading->isProtected; },
                          std::chrono::milliseconds(10000)));
    whileTheEventLoopRuns([&] {
        FakeInput input;
        constexpr uint8_t q = 24, w = 25;
        for (int i = 0; i < 40; ++i) {
            input.tap(i % 2 ? w : q);
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
    });
    pumpUntil([&] { return recorder.undecidedKeys() == 0; }, std::chrono::seconds(30));
    InputDiagnostics diagnostics;
    const InputRecording recording = live->recorder().stop([&](const InputDiagnostics& d) { diagnostics = d; });
    busy.reset();
    gtk.kill();
    gtk.waitForFinished();

    const auto keys = ofKind(recording, Kind::keyDown);
    EXPECT_EQ(keys.size(), 300) << diagnostics.summary().toStdString();
    EXPECT_TRUE(std::none_of(keys.begin(), keys.end(),
                             [](const RecordedInputEvent& key) { return key.code == keyQ || key.code == keyW; }));
}

TEST(LiveInputRecorder, StopBeforePreparationEndsTheTapThread)
{
    const auto tapThreads = [] {
        int count = 0;
        for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile name(QStringLiteral("/proc/self/task/%1/comm").arg(task));
            name.open(QIODevice::ReadOnly);
            count += name.readAll().startsWith("BTLV Input");
        }
        return count;
    };
    for (int round = 0; round < 5; ++round) {
        X11InputRecorder live(screen(Mode::shortcuts));
        QFuture<bool> prepared = live.recorder().prepare();
        live.recorder().stop();
        prepared.waitForFinished();
    }
    EXPECT_EQ(tapThreads(), 0);
}

TEST(LiveInputRecorder, ClickTargetsFromTheAccessibilityBus)
{
    ASSERT_TRUE(AccessibilityFocus::real().trusted()) << "no accessibility bus";
    TestProgram program;
    program.focus(QStringLiteral("text"));
    AccessibleStepTargetSampler sampler(AccessibleElements::real(), makeX11WindowServer, getpid());
    X11InputRecorder live(screen(Mode::shortcuts), sampler);
    ASSERT_TRUE(live.recorder().prepare().result());
    live.recorder().start(InputClock::now());
    pump(std::chrono::milliseconds(250)); // the front application is known
    for (const char* name : {"send", "password"}) {
        const QPoint at = program.centre(QString::fromLatin1(name));
        xdotool({ "mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1" });
        pump(std::chrono::milliseconds(400));
    }
    // Typing names the focused field.
    program.focus(QStringLiteral("text"));
    pump(std::chrono::milliseconds(400));
    xdotool({ "type", "--delay", "150", "abcdefgh" });
    pump(std::chrono::milliseconds(200));
    live.recorder().drainStepSampling().waitForFinished();
    const InputRecording recording = live.recorder().stop();

    const auto downs = ofKind(recording, Kind::buttonDown);
    ASSERT_EQ(downs.size(), 2);
    ASSERT_TRUE(downs[0].stepTarget);
    const StepTarget& button = *downs[0].stepTarget;
    EXPECT_EQ(button.role, QStringLiteral("AXButton"));
    EXPECT_EQ(button.title, QStringLiteral("Senden"));
    EXPECT_EQ(button.window, QStringLiteral("Eins"));
    EXPECT_EQ(button.windowID, program.window(QStringLiteral("first")));
    ASSERT_TRUE(button.sourceFrame);
    EXPECT_NEAR(button.sourceFrame->x, program.rect(QStringLiteral("send")).x() / 1920.0, 0.01);
    // A password field gives nothing away.
    EXPECT_FALSE(downs[1].stepTarget);

    const auto typing = ofKind(recording, Kind::typingActivity);
    const auto named = std::find_if(typing.begin(), typing.end(), [](const auto& event) { return event.stepTarget; });
    ASSERT_NE(named, typing.end()) << typing.size() << " typing events, none with a target";
    EXPECT_EQ(named->stepTarget->role, QStringLiteral("AXTextField"));
    EXPECT_EQ(named->stepTarget->windowID, program.window(QStringLiteral("first")));
    // A text field's window title is never kept.
    EXPECT_FALSE(named->stepTarget->window);
}

// The sampler reads any program's window under the pointer, whether it is
// the active one or not, and even one that never takes the focus.
TEST(LiveInputRecorder, ClicksIntoWindowsThatAreNotActiveBecomeSteps)
{
    ASSERT_TRUE(AccessibilityFocus::real().trusted()) << "no accessibility bus";
    TestProgram program;
    program.focus(QStringLiteral("text"));
    QProcess button;
    const QStringList buttonLines = startGtk(button, { QStringLiteral("button") });
    ASSERT_EQ(buttonLines.size(), 2) << buttonLines.join(QLatin1Char('|')).toStdString();
    const QStringList rect = buttonLines[1].split(QLatin1Char(' '));
    ASSERT_EQ(rect.size(), 4);
    const QPoint buttonCentre = QRect(rect[0].toInt(), rect[1].toInt(), rect[2].toInt(), rect[3].toInt()).center();
    QProcess field;
    const QString fieldWindow = startGtk(field).value(0);
    ASSERT_FALSE(fieldWindow.isEmpty());

    AccessibleStepTargetSampler sampler(AccessibleElements::real(), makeX11WindowServer, getpid());
    // Both buttons are on the accessibility bus before the take.
    const InputRecorderGeometry geometry = screen(Mode::shortcuts).geometry;
    const QPoint send = program.centre(QStringLiteral("send"));
    for (const QPoint& at : { buttonCentre, send }) {
        ASSERT_TRUE(pumpUntil([&] {
            const auto target = sampler.sample(at, geometry, {}, QRectF(0, 0, 1920, 1080));
            return target && target->title;
        }, std::chrono::seconds(10)));
    }
    X11InputRecorder live(screen(Mode::shortcuts), sampler);
    ASSERT_TRUE(live.recorder().prepare().result());
    live.recorder().start(InputClock::now());
    const auto pressesRecorded = [&](qsizetype count) {
        return pumpUntil([&] { return ofKind(live.recorder().recordedSoFar(), Kind::buttonDown).size() == count; },
                         std::chrono::seconds(10));
    };
    const auto focusedWindow = [](const QString& window) {
        return pumpUntil([&] { return xdotool({ "getwindowfocus" }).trimmed() == window; }, std::chrono::seconds(10));
    };
    // The test program is active while the window without focus is clicked;
    // then the GTK field takes the focus and the test program is clicked.
    const QString first = QString::number(program.window(QStringLiteral("first")));
    xdotool({ "windowfocus", first });
    ASSERT_TRUE(focusedWindow(first));
    xdotool({ "mousemove", QString::number(buttonCentre.x()), QString::number(buttonCentre.y()), "click", "1" });
    ASSERT_TRUE(pressesRecorded(1));
    xdotool({ "windowfocus", fieldWindow });
    ASSERT_TRUE(focusedWindow(fieldWindow));
    xdotool({ "mousemove", QString::number(send.x()), QString::number(send.y()), "click", "1" });
    ASSERT_TRUE(pressesRecorded(2));
    live.recorder().drainStepSampling().waitForFinished();
    const InputRecording recording = live.recorder().stop();
    button.kill();
    field.kill();
    button.waitForFinished();
    field.waitForFinished();

    const auto downs = ofKind(recording, Kind::buttonDown);
    ASSERT_EQ(downs.size(), 2);
    ASSERT_TRUE(downs[0].stepTarget) << "the window without focus";
    EXPECT_EQ(downs[0].stepTarget->role, QStringLiteral("AXButton"));
    EXPECT_EQ(downs[0].stepTarget->title, QStringLiteral("Weiter"));
    EXPECT_EQ(downs[0].stepTarget->windowID, buttonLines[0].toUInt());
    ASSERT_TRUE(downs[1].stepTarget) << "the inactive program";
    EXPECT_EQ(downs[1].stepTarget->role, QStringLiteral("AXButton"));
    EXPECT_EQ(downs[1].stepTarget->title, QStringLiteral("Senden"));
    EXPECT_EQ(downs[1].stepTarget->windowID, program.window(QStringLiteral("first")));
}

// A menu is a window of its own over the window that opened it, outside the
// window manager's list: a click on a menu item names the item, also one
// pressed and released at once, which closes the menu before the click's
// own sample could read it.
TEST(LiveInputRecorder, AClickOnAMenuItemNamesTheItem)
{
    ASSERT_TRUE(AccessibilityFocus::real().trusted()) << "no accessibility bus";
    QProcess gtk;
    const QStringList lines = startGtk(gtk, { QStringLiteral("menu") });
    ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('|')).toStdString();
    const QStringList bar = lines[1].split(QLatin1Char(' '));
    ASSERT_EQ(bar.size(), 4);
    const QPoint file = QRect(bar[0].toInt(), bar[1].toInt(), bar[2].toInt(), bar[3].toInt()).center();
    // The menu bar opens its menu once it has seen the pointer come in.
    xdotool({ "mousemove", QString::number(file.x()), QString::number(file.y()) });
    QByteArray opened;
    for (int tries = 0; tries < 5 && !opened.contains('\n'); ++tries) {
        xdotool({ "click", "1" });
        while (!opened.contains('\n') && gtk.waitForReadyRead(2'000))
            opened += gtk.readAllStandardOutput();
    }
    const QStringList menu = QString::fromUtf8(opened).trimmed().split(QLatin1Char(' '));
    ASSERT_EQ(menu.size(), 6) << opened.toStdString();
    const QPoint save = QRect(menu[2].toInt(), menu[3].toInt(), menu[4].toInt(), menu[5].toInt()).center();
    const auto moveTo = [](QPoint at) { xdotool({ "mousemove", QString::number(at.x()), QString::number(at.y()) }); };
    moveTo(save);

    AccessibleStepTargetSampler sampler(AccessibleElements::real(), makeX11WindowServer, getpid());
    const InputRecorderGeometry geometry = screen(Mode::shortcuts).geometry;
    std::optional<StepTarget> target;
    // The menu's items are on the bus a moment after it shows.
    pumpUntil([&] {
        target = sampler.sample(save, geometry, {}, QRectF(0, 0, 1920, 1080));
        return target && target->title;
    }, std::chrono::milliseconds(5000));
    ASSERT_TRUE(target);
    EXPECT_EQ(target->role, QStringLiteral("AXMenuItem"));
    EXPECT_EQ(target->title, QStringLiteral("Speichern"));
    EXPECT_EQ(target->app, QStringLiteral("GtkWindows.py"));
    EXPECT_EQ(target->window, QStringLiteral("GTK-Menü"));
    EXPECT_EQ(target->windowID, lines[0].toUInt());

    X11InputRecorder live(screen(Mode::shortcuts), sampler);
    ASSERT_TRUE(live.recorder().prepare().result());
    live.recorder().start(InputClock::now());
    // The pointer comes to rest on the item for a moment, as a quick user's does.
    moveTo(save + QPoint(1, 0));
    moveTo(save);
    pump(std::chrono::milliseconds(400));
    xdotool({ "click", "1" });
    pump(std::chrono::milliseconds(400));
    live.recorder().drainStepSampling().waitForFinished();
    const InputRecording recording = live.recorder().stop();
    gtk.kill();
    gtk.waitForFinished();
    const auto downs = ofKind(recording, Kind::buttonDown);
    ASSERT_EQ(downs.size(), 1);
    ASSERT_TRUE(downs[0].stepTarget);
    EXPECT_EQ(downs[0].stepTarget->role, QStringLiteral("AXMenuItem"));
    EXPECT_EQ(downs[0].stepTarget->title, QStringLiteral("Speichern"));
}
