#include "InputRecorderFakes.h"
#include "PressedKeys.h"

#include "input/LiveDrawingInput.h"

#include <condition_variable>
#include <future>

using namespace vido;
using namespace vido::test;
using fakes::World;
using Kind = RecordedInputEvent::Kind;
using Mode = KeyboardRecordingMode;
using Reason = InputDiagnostics::Reason;
using Timer = InputRecorderTimers::Timer;

namespace {

qsizetype countKind(const InputRecording& input, Kind kind)
{
    return std::count_if(input.events.begin(), input.events.end(),
                         [kind](const RecordedInputEvent& e) { return e.kind == kind; });
}

int64_t keyDrops(const InputDiagnostics& d, Reason reason)
{
    const auto it = d.keys.find(reason);
    return it == d.keys.end() ? 0 : it->second;
}

int64_t pointerDrops(const InputDiagnostics& d, Reason reason)
{
    const auto it = d.pointer.find(reason);
    return it == d.pointer.end() ? 0 : it->second;
}

struct StoppedTake {
    InputRecording input;
    InputDiagnostics diagnostics;
};

// Stops a take of one key and checks that key: saved, or dropped for the reason.
StoppedTake stopAndCheckTheKey(InputRecorder& recorder, bool kept, std::optional<Reason> reason, const char* name)
{
    StoppedTake take;
    take.input = recorder.stop([&](const InputDiagnostics& x) { take.diagnostics = x; });
    EXPECT_EQ(countKind(take.input, Kind::keyDown), kept ? 1 : 0) << name;
    EXPECT_EQ(take.diagnostics.savedKeys, kept ? 1 : 0) << name;
    if (reason) {
        EXPECT_EQ(keyDrops(take.diagnostics, *reason), 1) << name;
    }
    return take;
}

FocusReading field(QRectF frame, bool isProtected = false)
{
    return FocusReading{ QRectF(0, 0, 800, 400), isProtected, frame, std::nullopt };
}

StepTarget target(const char* role)
{
    StepTarget target;
    target.role = QString::fromUtf8(role);
    return target;
}

} // namespace

TEST(InputRecorder, PermissionsDecideModeTapAndRecordingFields)
{
    const struct {
        const char* name;
        Mode requested;
        bool permitted;
        bool trusted;
        Mode effective;
        bool tapKeys;
        bool focusPermission;
        int64_t noPermission;
    } cases[] = {
        { "all without permission", Mode::all, false, true, Mode::off, false, false, 1 },
        { "shortcuts permitted", Mode::shortcuts, true, false, Mode::shortcuts, true, false, 0 },
        { "all permitted and trusted", Mode::all, true, true, Mode::all, true, true, 0 },
        { "off", Mode::off, true, true, Mode::off, false, true, 0 },
    };
    for (const auto& c : cases) {
        World world;
        world.focus.answers = c.trusted;
        auto config = World::config(c.requested);
        config.keyboardPermitted = c.permitted;
        auto recorder = world.recorder(config);
        EXPECT_EQ(recorder->keyboardMode(), c.effective) << c.name;
        EXPECT_EQ(world.tap.startedWithKeys, c.tapKeys) << c.name;
        InputDiagnostics diagnostics;
        const InputRecording input = recorder->stop([&](const InputDiagnostics& d) { diagnostics = d; });
        EXPECT_EQ(input.keyboardMode, c.requested) << c.name;
        EXPECT_EQ(input.keyboardPermission, c.permitted) << c.name;
        EXPECT_EQ(input.focusPermission, c.focusPermission) << c.name;
        EXPECT_EQ(keyDrops(diagnostics, Reason::noPermission), c.noPermission) << c.name;
    }
}

TEST(InputRecorder, UnavailableTapAndRepeatedStop)
{
    World world;
    world.tap.installs = false;
    InputRecorder recorder(World::config(), world.services());
    EXPECT_FALSE(recorder.prepare().result());
    int calls = 0;
    InputDiagnostics diagnostics;
    recorder.stop([&](const InputDiagnostics& d) {
        ++calls;
        diagnostics = d;
    });
    recorder.stop([&](const InputDiagnostics&) { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(keyDrops(diagnostics, Reason::tapUnavailable), 1);
    EXPECT_TRUE(world.timers.running.empty());
}

TEST(InputRecorder, PointerEventsBecomeEventsOrDrops)
{
    World world;
    auto config = World::config();
    config.recordsSteps = true;
    auto recorder = world.recorder(config);
    world.click({ 500, 250 }, 10, 2);
    TapEvent up;
    up.type = TapEvent::Type::buttonUp;
    up.button = 1;
    up.location = { 500, 250 };
    world.send(up, 20);
    TapEvent scroll;
    scroll.type = TapEvent::Type::scroll;
    scroll.location = { 250, 125 };
    scroll.scrollX = -10;
    scroll.scrollY = 10;
    world.send(scroll, 30);
    world.click({ 1500, 250 }, 40); // outside the capture
    TapEvent early;
    early.type = TapEvent::Type::buttonDown;
    early.location = { 500, 250 };
    early.timestamp = World::origin / 1'000'000 - 5;
    world.tap.handler(early);
    for (uint64_t ms : { 100, 105, 110, 115, 120 }) {
        TapEvent move;
        move.location = { 100, 100 };
        world.send(move, ms);
    }
    InputDiagnostics diagnostics;
    const InputRecording input = recorder->stop([&](const InputDiagnostics& d) { diagnostics = d; });

    ASSERT_GE(input.events.size(), 3);
    const RecordedInputEvent& down = input.events[0];
    EXPECT_EQ(down.kind, Kind::buttonDown);
    EXPECT_DOUBLE_EQ(down.seconds, 0.01);
    EXPECT_EQ(down.x, 0.5);
    EXPECT_EQ(down.y, 0.5);
    EXPECT_EQ(down.clickCount, 2);
    EXPECT_EQ(down.stepSuppressed, true);
    EXPECT_TRUE(down.id.has_value());
    EXPECT_EQ(input.events[1].kind, Kind::buttonUp);
    EXPECT_EQ(input.events[1].code, 1);
    EXPECT_EQ(input.events[2].kind, Kind::scroll);
    EXPECT_EQ(input.events[2].scrollX, -10);
    EXPECT_EQ(input.events[2].scrollY, 10);
    EXPECT_EQ(input.events[2].x, 0.25);
    EXPECT_EQ(pointerDrops(diagnostics, Reason::scope), 1);
    EXPECT_EQ(pointerDrops(diagnostics, Reason::timestamp), 1);
    // Every move is an event; samples from moves stay 12 ms apart.
    EXPECT_EQ(countKind(input, Kind::move), 5);
    QList<double> sampled;
    for (const PointerSample& s : input.pointer)
        sampled << std::round(s.seconds * 1000);
    EXPECT_EQ(sampled, (QList<double>{ 100, 115 }));
}

TEST(InputRecorder, AReleaseGoesWithItsPressAcrossTheDrawingLayer)
{
    World world;
    auto recorder = world.recorder(World::config());
    const auto at = [](uint64_t ms) { return World::origin / 1'000'000 + ms; };
    const auto button = [&](TapEvent::Type type, int64_t code, uint64_t ms) {
        TapEvent e;
        e.type = type;
        e.button = code;
        e.location = { 500, 250 };
        world.send(e, ms);
    };
    using Type = TapEvent::Type;
    // Pressed on the layer, released after Escape closed it.
    LiveDrawingInput::setActive(true, at(100));
    button(Type::buttonDown, 0, 150);
    LiveDrawingInput::setActive(false, at(200));
    button(Type::buttonUp, 0, 250);
    // Pressed in the program, released while the layer is open.
    button(Type::buttonDown, 1, 300);
    LiveDrawingInput::setActive(true, at(350));
    button(Type::buttonUp, 1, 400);
    // Pressed and released on the layer.
    button(Type::buttonDown, 0, 410);
    button(Type::buttonUp, 0, 420);
    LiveDrawingInput::setActive(false, at(450));
    button(Type::buttonDown, 0, 500);
    button(Type::buttonUp, 0, 510);
    // The gate is process-wide: leave no open time behind for other tests.
    LiveDrawingInput::setActive(true, 0);
    LiveDrawingInput::setActive(false, 0);

    QList<std::pair<Kind, double>> recorded;
    for (const RecordedInputEvent& e : recorder->stop().events)
        recorded.append({ e.kind, std::round(e.seconds * 1000) });
    EXPECT_EQ(recorded, (QList<std::pair<Kind, double>>{
                            { Kind::buttonDown, 300 }, { Kind::buttonUp, 400 },
                            { Kind::buttonDown, 500 }, { Kind::buttonUp, 510 } }));
}

TEST(InputRecorder, KeyRules)
{
    const FrontWindow keepass{ World::editorPID, { QStringLiteral("org.example.tool"), QStringLiteral("keepassxc") } };
    const struct {
        const char* name;
        Mode mode;
        int64_t code;
        uint64_t flags;
        std::function<void(World&, InputRecorder::Config&)> arrange;
        bool kept;
        std::optional<Reason> reason;
        int64_t received = 1;
    } cases[] = {
        { "shortcut", Mode::shortcuts, keyS, control, {}, true, std::nullopt },
        { "plain letter", Mode::shortcuts, keyA, 0, {}, false, Reason::notShortcut },
        { "own application in front", Mode::shortcuts, keyS, control,
          [](World& w, auto&) { w.windows.front->pid = World::ownPID; }, false, Reason::ownApp },
        { "no front application", Mode::shortcuts, keyS, control, [](World& w, auto&) { w.windows.front.reset(); },
          false, Reason::focus },
        { "blocked identity wins over the first", Mode::shortcuts, keyS, control,
          [&](World& w, auto&) { w.windows.front = keepass; }, false, Reason::blockedBundle },
        { "window without identity", Mode::shortcuts, keyS, control,
          [](World& w, auto&) { w.windows.front->identities.clear(); }, false, Reason::blockedBundle },
        { "user's block list", Mode::shortcuts, keyS, control,
          [](World&, InputRecorder::Config& c) { c.blockedBundles.insert(QStringLiteral("editor")); }, false,
          Reason::blockedBundle },
        { "window of another process recorded", Mode::shortcuts, keyS, control,
          [](World&, InputRecorder::Config& c) { c.geometry.owner = 99; }, false, Reason::scope },
        { "front window outside the capture", Mode::shortcuts, keyS, control,
          [](World& w, auto&) { w.windows.listed[0].bounds = QRectF(1200, 0, 400, 300); }, false, Reason::scope },
        { "teleprompter key in a teleprompter take", Mode::shortcuts, keySpace, option,
          [](World&, InputRecorder::Config& c) { c.teleprompter = true; }, false, std::nullopt, 0 },
        { "the same key otherwise", Mode::shortcuts, keySpace, option, {}, true, std::nullopt },
        { "all without focus access", Mode::all, keyA, 0, {}, false, Reason::focus },
        { "all with a fresh focus check", Mode::all, keyA, 0,
          [](World& w, auto&) {
              w.focusOn(field(QRectF(100, 100, 200, 30)));
          },
          true, std::nullopt },
        { "all in a field outside the capture", Mode::all, keyA, 0,
          [](World& w, auto&) {
              w.focusOn(FocusReading{ QRectF(1200, 0, 400, 300), false, QRectF(1300, 100, 200, 30), {} });
          },
          false, Reason::focus },
        { "protected field", Mode::shortcuts, keyS, control,
          [](World& w, auto&) {
              w.focusOn(field(QRectF(100, 100, 200, 30), true));
          },
          false, Reason::secureInput },
    };
    for (const auto& c : cases) {
        World world;
        auto config = World::config(c.mode);
        if (c.arrange)
            c.arrange(world, config);
        auto recorder = world.recorder(config);
        world.tick(100);
        world.key(c.code, c.flags, 150);
        world.tick(250);
        const auto [input, d] = stopAndCheckTheKey(*recorder, c.kept, c.reason, c.name);
        EXPECT_EQ(d.receivedKeys, c.received) << c.name;
        if (c.kept) {
            EXPECT_EQ(input.events[0].layoutID, QStringLiteral("de")) << c.name;
            EXPECT_EQ(input.events[0].modifiers, c.flags) << c.name;
        }
    }
}

// A key typed in mode "all" more than a quarter second after the last
// reading that answered (a late or unanswered one under load) waits for the
// next reading that answers, which keeps it or drops it.
TEST(InputRecorder, AllModeKeysWithoutARecentReadingWaitForTheNext)
{
    const FocusReading plain = field(QRectF(100, 100, 200, 30));
    const FocusReading outside{ QRectF(1200, 0, 400, 300), false, QRectF(1300, 100, 200, 30), {} };
    // The element answered but its window did not (a reply lost on a busy bus).
    const FocusReading windowUnread{ std::nullopt, false, QRectF(100, 100, 200, 30), {} };
    const struct {
        const char* name;
        uint64_t keyMs;
        int64_t code;
        uint64_t flags;
        // Readings after the key, at 500 ms and 600 ms; nothing: unanswered.
        QList<std::optional<FocusReading>> readings;
        bool kept;
        std::optional<Reason> reason;
    } cases[] = {
        { "a recent reading", 340, keyA, 0, { plain }, true, std::nullopt },
        { "the next reading shows a plain field", 400, keyA, 0, { plain }, true, std::nullopt },
        { "one unanswered reading, then a plain field", 400, keyA, 0, { std::nullopt, plain }, true, std::nullopt },
        { "a reading without its window, then a plain field", 400, keyA, 0, { windowUnread, plain }, true,
          std::nullopt },
        { "only readings without their window", 400, keyA, 0, { windowUnread, windowUnread }, false, Reason::focus },
        { "the next reading shows a password field", 400, keyA, 0, { field(QRectF(100, 100, 200, 30), true) }, false,
          Reason::secureInput },
        { "the next reading shows a field outside the capture", 400, keyA, 0, { outside }, false, Reason::focus },
        { "no reading answers before the stop", 400, keyA, 0, { std::nullopt, std::nullopt }, false, Reason::focus },
        { "a shortcut no reading answers for", 400, keyS, control, { std::nullopt }, false, Reason::focus },
    };
    for (const auto& c : cases) {
        World world;
        world.focusOn(plain);
        auto recorder = world.recorder(World::config(Mode::all));
        world.tick(100);
        // The reading at 100 ms is recent for a key at 340 ms, too old at 400 ms.
        world.key(c.code, c.flags, c.keyMs);
        uint64_t at = 500;
        for (const std::optional<FocusReading>& reading : c.readings) {
            world.focus.current = reading;
            world.tick(at);
            at += 100;
        }
        stopAndCheckTheKey(*recorder, c.kept, c.reason, c.name);
    }
}

// Focus events that cannot be asked in time (a busy machine) judge no key:
// the keys wait for the next tick whose events answer.
TEST(InputRecorder, KeysWaitWhileTheFocusEventsDoNotAnswer)
{
    for (const Mode mode : { Mode::all, Mode::shortcuts }) {
        for (const bool wasProtected : { false, true }) {
            SCOPED_TRACE(std::to_string(int(mode)) + (wasProtected ? " protected" : " plain"));
            World world;
            world.focusOn(field(QRectF(100, 100, 200, 30)));
            auto recorder = world.recorder(World::config(mode));
            world.tick(100);
            world.key(mode == Mode::all ? keyA : keyS, mode == Mode::all ? 0 : control, 150);
            world.focus.eventsAnswer = false;
            world.tick(250);
            world.tick(350);
            world.focus.eventsAnswer = true;
            if (wasProtected)
                world.focus.protectedUntil = World::origin + 160'000'000;
            world.tick(450);
            EXPECT_EQ(countKind(recorder->stop(), Kind::keyDown), wasProtected ? 0 : 1);
        }
    }
}

TEST(InputRecorder, KeysWaitForAFocusReadingBegunAfterThem)
{
    const struct {
        const char* name;
        Mode mode;
        int64_t code;
        uint64_t flags;
        std::optional<bool> nextReadingProtected; // nothing: no reading before the stop
        bool kept;
        std::optional<Reason> reason;
        // Milliseconds up to which the focus events saw a protected field.
        std::optional<uint64_t> protectedUntilMs = std::nullopt;
        bool nextReadingFails = false;
    } cases[] = {
        { "typed into a field that turns out protected", Mode::all, keyA, 0, true, false, Reason::secureInput },
        { "shortcut into a protected field", Mode::shortcuts, keyS, control, true, false, Reason::secureInput },
        { "confirmed by a plain field", Mode::all, keyA, 0, false, true, std::nullopt },
        { "unconfirmed at the stop", Mode::all, keyA, 0, std::nullopt, false, Reason::focus },
        { "into a protected field left again before the reading", Mode::all, keyA, 0, false, false,
          Reason::secureInput, 160 },
        { "after a protected field was left", Mode::all, keyA, 0, false, true, std::nullopt, 140 },
        { "shortcut into a protected field left again before the reading", Mode::shortcuts, keyS, control, false,
          false, Reason::secureInput, 160 },
        // A program that gives no readings (not on the accessibility bus).
        { "shortcut unconfirmed at the stop", Mode::shortcuts, keyS, control, std::nullopt, true, std::nullopt },
        { "shortcut while another program's protected field had the focus", Mode::shortcuts, keyS, control,
          std::nullopt, true, std::nullopt, 160, true },
        { "letter while another program's protected field had the focus", Mode::all, keyA, 0, std::nullopt, false,
          Reason::secureInput, 160, true },
    };
    for (const auto& c : cases) {
        World world;
        world.focusOn(field(QRectF(100, 100, 200, 30)));
        auto recorder = world.recorder(World::config(c.mode));
        world.tick(100);
        // The user focuses the password field and types at once.
        world.key(c.code, c.flags, 150);
        if (c.protectedUntilMs)
            world.focus.protectedUntil = World::origin + *c.protectedUntilMs * 1'000'000;
        if (c.nextReadingProtected) {
            world.focus.current = field(QRectF(100, 100, 200, 30), *c.nextReadingProtected);
            world.tick(250);
        } else if (c.nextReadingFails) {
            world.focus.current.reset();
            world.tick(250);
        }
        stopAndCheckTheKey(*recorder, c.kept, c.reason, c.name);
    }
}

TEST(InputRecorder, AFailedReadingLeavesNoProtectedFocusBehind)
{
    World world;
    world.focusOn(field(QRectF(100, 100, 200, 30), true));
    auto recorder = world.recorder(World::config(Mode::shortcuts));
    world.tick(100);
    world.focus.current.reset(); // the program does not answer in time
    world.tick(200);
    world.key(keyS, control, 250);
    world.focusOn(field(QRectF(100, 100, 200, 30)));
    world.tick(400);
    EXPECT_EQ(countKind(recorder->stop(), Kind::keyDown), 1);
}

TEST(InputRecorder, StepSamplesFindTheirClickAfterKeysLeftTheList)
{
    World world;
    world.focusOn(field(QRectF(100, 100, 200, 30)));
    world.steps.clickTarget = target("AXButton");
    auto config = World::config(Mode::shortcuts);
    config.recordsSteps = true;
    auto recorder = world.recorder(config);
    world.tick(100);
    world.key(keyS, control, 150);
    // While the click is sampled, a reading removes the key before it.
    world.steps.beforeSample = [&] {
        world.focus.current = field(QRectF(100, 100, 200, 30), true);
        world.timers.fire(Timer::geometry);
    };
    world.click({ 500, 250 }, 210);
    recorder->drainStepSampling().waitForFinished();
    const InputRecording input = recorder->stop();
    ASSERT_EQ(input.events.size(), 1);
    EXPECT_EQ(input.events[0].kind, Kind::buttonDown);
    EXPECT_EQ(input.events[0].stepTarget, target("AXButton"));
    EXPECT_EQ(input.events[0].stepSuppressed, std::nullopt);
}

TEST(InputRecorder, StepSamplesStartingLateDoNothing)
{
    World world;
    world.focus.answers = true;
    world.steps.clickTarget = target("AXButton");
    auto config = World::config(Mode::off);
    config.recordsSteps = true;
    auto recorder = world.recorder(config);
    std::promise<void> entered, release;
    auto released = release.get_future().share();
    int calls = 0;
    world.steps.beforeSample = [&] {
        if (calls++ == 0) {
            entered.set_value();
            released.wait();
        }
    };
    world.click({ 500, 250 }, 10);
    entered.get_future().wait();
    world.click({ 600, 250 }, 20);
    world.at(420); // 0.4 s after the second click was queued
    release.set_value();
    recorder->drainStepSampling().waitForFinished();
    world.click({ 700, 250 }, 500); // after the intake closed: never sampled
    const InputRecording input = recorder->stop();
    ASSERT_EQ(input.events.size(), 3);
    EXPECT_EQ(input.events[0].stepTarget, target("AXButton"));
    EXPECT_EQ(input.events[1].stepTarget, std::nullopt);
    EXPECT_EQ(input.events[1].stepSuppressed, true);
    EXPECT_EQ(input.events[2].stepSuppressed, true);
    EXPECT_EQ(calls, 1);
}

// A quick click closes its menu before the click's own sample is read: the
// item the pointer rested on is the target, unless the pointer moved or
// clicked since, or rested there long before.
TEST(InputRecorder, AQuickClickNamesTheMenuItemThePointerRestedOn)
{
    World world;
    world.focus.answers = true;
    auto config = World::config(Mode::off);
    config.recordsSteps = true;
    auto recorder = world.recorder(config);
    // A menu item stands under the pointer only while it rests there
    // (samples of earlier clicks may still run then, elsewhere).
    std::mutex mutex;
    std::condition_variable sampled;
    std::optional<QPointF> openItem;
    int samples = 0;
    world.steps.at = [&](QPointF point) {
        std::lock_guard lock(mutex);
        if (openItem != point)
            return std::optional(target("AXWindow"));
        ++samples;
        sampled.notify_all();
        return std::optional(target("AXMenuItem"));
    };
    const auto move = [&](QPointF to, uint64_t ms) {
        TapEvent e;
        e.type = TapEvent::Type::move;
        e.location = to;
        world.send(e, ms);
    };
    const auto restOnItem = [&](QPointF item, uint64_t movedAt, uint64_t readAt) {
        move(item, movedAt);
        std::unique_lock lock(mutex);
        const int before = samples;
        openItem = item;
        lock.unlock();
        world.at(readAt);
        world.timers.fire(Timer::pointer);
        lock.lock();
        const bool read = sampled.wait_for(lock, std::chrono::seconds(10), [&] { return samples > before; });
        openItem.reset();
        return read;
    };
    const QPointF first(500, 250), second(500, 300), third(500, 350);
    ASSERT_TRUE(restOnItem(first, 100, 200)) << "never read where the pointer rests";
    world.click(first, 250);
    world.click(first, 400); // no rest since the last click
    ASSERT_TRUE(restOnItem(second, 450, 500));
    move(QPointF(600, 300), 510);
    move(second, 515);
    world.click(second, 520); // moved since
    ASSERT_TRUE(restOnItem(third, 550, 600));
    world.click(third, 1700); // rested there long before
    recorder->drainStepSampling().waitForFinished();
    const InputRecording input = recorder->stop();
    QStringList targets;
    for (const RecordedInputEvent& event : input.events)
        if (event.kind == Kind::buttonDown)
            targets.append(event.stepTarget && event.stepTarget->role ? *event.stepTarget->role : QString());
    EXPECT_EQ(targets, QStringList({ "AXMenuItem", "AXWindow", "AXWindow", "AXWindow" }));
}

TEST(InputRecorder, TypingIntoATextFieldInShortcutsModeIsActivity)
{
    World world;
    world.focusOn(field(QRectF(100, 100, 200, 30)));
    world.steps.focusTarget = target("AXSearchField");
    auto config = World::config(Mode::shortcuts);
    config.recordsSteps = true;
    auto recorder = world.recorder(config);
    world.tick(100);
    world.key(keyA, 0, 200);
    world.tick(250);
    InputDiagnostics d;
    const InputRecording input = recorder->stop([&](const InputDiagnostics& x) { d = x; });
    ASSERT_EQ(input.events.size(), 1);
    EXPECT_EQ(input.events[0].kind, Kind::typingActivity);
    EXPECT_EQ(input.events[0].stepTarget, target("AXSearchField"));
    EXPECT_EQ(keyDrops(d, Reason::notShortcut), 1);
}

TEST(InputRecorder, AStepTargetSampledBeforeAClickIsNotStored)
{
    World world;
    world.focusOn(field(QRectF(100, 100, 200, 30)));
    world.steps.focusTarget = target("AXTextField");
    auto config = World::config(Mode::shortcuts);
    config.recordsSteps = true;
    auto recorder = world.recorder(config);
    // The click lands while the tick reads accessibility.
    world.at(100);
    world.focus.during = [&] { world.click({ 500, 250 }, 110); };
    world.timers.fire(Timer::geometry);
    world.focus.during = {};
    world.key(keyA, 0, 150);
    recorder->drainStepSampling().waitForFinished();
    const InputRecording input = recorder->stop();
    EXPECT_EQ(countKind(input, Kind::typingActivity), 0);
}

TEST(InputRecorder, WindowBoundsAndPointerSamples)
{
    World world;
    world.windows.open[5] = QRectF(0, 0, 1000, 500);
    auto config = World::config(Mode::off);
    config.geometry.window = 5;
    auto recorder = world.recorder(config);
    EXPECT_TRUE(world.timers.has(Timer::geometry));
    world.at(10);
    world.timers.fire(Timer::pointer);
    world.timers.fire(Timer::pointer); // same time: one sample
    world.pointer = QPointF(1500, 100);
    world.at(20);
    world.timers.fire(Timer::pointer);
    world.windows.open.clear();
    world.tick(30);
    world.pointer = QPointF(500, 250);
    world.timers.fire(Timer::pointer);
    world.click({ 500, 250 }, 40);
    InputDiagnostics d;
    const InputRecording input = recorder->stop([&](const InputDiagnostics& x) { d = x; });
    ASSERT_EQ(input.pointer.size(), 3);
    EXPECT_EQ(input.pointer[0], (PointerSample{ 0.01, 0.5, 0.5, true, std::nullopt, std::nullopt }));
    EXPECT_EQ(input.pointer[1], (PointerSample{ 0.02, 0, 0, false, std::nullopt, std::nullopt }));
    EXPECT_FALSE(input.pointer[2].visible);
    EXPECT_EQ(pointerDrops(d, Reason::scope), 1);
}

// The pointer reader answers a question a tick later, stamped when it was
// asked; geometry readings that came in between do not judge it.
TEST(InputRecorder, ALateAnsweredPointerReadingGoesByTheWindowOfItsMoment)
{
    World world;
    world.windows.open[5] = QRectF(0, 0, 1000, 500);
    auto config = World::config(Mode::off);
    config.geometry.window = 5;
    auto services = world.services();
    std::optional<uint64_t> asked;
    services.pointerLocation = [&](uint64_t now, const InputRecorderServices::PointerReading& reading) {
        if (asked)
            reading(*asked, world.pointer);
        asked = now;
    };
    InputRecorder recorder(std::move(config), std::move(services));
    recorder.prepare().waitForFinished();
    recorder.start(World::origin);
    world.at(10);
    world.timers.fire(Timer::pointer);
    world.tick(20);
    world.windows.open.clear();
    world.tick(30);
    world.tick(40);
    for (const uint64_t ms : { 50, 60 }) {
        world.at(ms);
        world.timers.fire(Timer::pointer);
    }
    const InputRecording input = recorder.stop();
    ASSERT_EQ(input.pointer.size(), 2);
    EXPECT_EQ(input.pointer[0], (PointerSample{ 0.01, 0.5, 0.5, true, std::nullopt, std::nullopt }))
        << "asked while the window was open";
    EXPECT_FALSE(input.pointer[1].visible);
}

TEST(InputRecorder, TimersFollowTheConfiguration)
{
    World world;
    auto config = World::config(Mode::off);
    config.trackPointer = false;
    auto recorder = world.recorder(config);
    // The pointer timer also keeps the tap's data flowing.
    EXPECT_TRUE(world.timers.has(Timer::pointer));
    EXPECT_FALSE(world.timers.has(Timer::geometry));
    EXPECT_FALSE(world.timers.has(Timer::cursor));
    EXPECT_FALSE(world.timers.has(Timer::frontApplication));
    world.at(10);
    world.timers.fire(Timer::pointer);
    TapEvent move;
    world.send(move, 20);
    const InputRecording input = recorder->stop();
    EXPECT_TRUE(input.pointer.isEmpty());
    EXPECT_TRUE(input.events.isEmpty());
}

TEST(InputRecorder, FocusSamples)
{
    // A protected field: one sample per tick, keys dropped.
    {
        World world;
        world.focusOn(field(QRectF(100, 100, 200, 30), true));
        auto recorder = world.recorder(World::config(Mode::shortcuts));
        for (uint64_t ms : { 100, 200, 300 }) {
            world.tick(ms);
        }
        const InputRecording input = recorder->stop();
        ASSERT_TRUE(input.focusSamples.has_value());
        ASSERT_EQ(input.focusSamples->size(), 3);
        EXPECT_EQ(input.focusSamples->at(0),
                  (TypingFocus{ 0.1, 0.2, 230.0 / 1000, 0.2, 0.06, true }));
    }
    // Mode all: a caret sample only at ticks within 0.25 s of a recorded key.
    {
        World world;
        world.focusOn(field(QRectF(100, 100, 200, 30)));
        world.focus.current->caret = QRectF(150, 105, 2, 20);
        auto recorder = world.recorder(World::config(Mode::all));
        world.tick(100);
        world.key(keyA, 0, 150);
        for (uint64_t ms : { 200, 300, 500 }) {
            world.tick(ms);
        }
        const InputRecording input = recorder->stop();
        ASSERT_TRUE(input.focusSamples.has_value());
        QList<double> at;
        for (const TypingFocus& f : *input.focusSamples)
            at << f.seconds;
        EXPECT_EQ(at, (QList<double>{ 0.2, 0.3 }));
        EXPECT_DOUBLE_EQ(input.focusSamples->at(0).x, 0.151);
        EXPECT_DOUBLE_EQ(input.focusSamples->at(0).width, 0.2);
    }
}

TEST(InputRecorder, CursorImagesAreStoredOnceAndMarkSamples)
{
    World world;
    QImage arrow(16, 16, QImage::Format_ARGB32_Premultiplied);
    arrow.fill(Qt::black);
    world.cursor.current = CursorImage{ 1, arrow, 1, 1 };
    auto recorder = world.recorder(World::config(Mode::off));
    world.at(10);
    world.timers.fire(Timer::pointer);
    world.cursor.current->serial = 2; // the same picture shown again
    world.timers.fire(Timer::cursor);
    world.at(20);
    world.timers.fire(Timer::pointer);
    const InputRecording input = recorder->stop();
    ASSERT_EQ(input.cursors.size(), 1);
    const QString id = input.cursors.firstKey();
    EXPECT_EQ(input.pointer[0].cursorID, id);
    EXPECT_EQ(input.pointer[1].cursorID, id);
    EXPECT_EQ(world.cursor.images, 2);
}

TEST(InputRecorder, FrontApplicationAndForegroundWindowChoice)
{
    const QSet<QString> blocked{ QStringLiteral("keepassxc") };
    const auto bundle = [&](QStringList identities) {
        return InputRecorder::frontApplication(FrontWindow{ 3, identities }, blocked)->bundle;
    };
    EXPECT_EQ(bundle({ "org.gnome.gedit", "gedit" }), QStringLiteral("org.gnome.gedit"));
    EXPECT_EQ(bundle({ "org.example.vault", "keepassxc" }), QStringLiteral("keepassxc"));
    EXPECT_EQ(bundle({}), std::nullopt);
    EXPECT_EQ(InputRecorder::frontApplication(FrontWindow{ std::nullopt, { "gedit" } }, blocked), std::nullopt);

    const QList<ListedWindow> windows{
        { 1, 3, QRectF(0, 0, 70, 300), true },    // too narrow
        { 2, 4, QRectF(0, 0, 800, 600), true },   // another process
        { 3, 3, QRectF(0, 0, 800, 600), false },  // not a normal window
        { 4, 3, QRectF(10, 10, 80, 60), true },
        { 5, 3, QRectF(0, 0, 800, 600), true },
    };
    EXPECT_EQ(InputRecorder::foregroundWindow(windows, 3)->id, 4u);
    EXPECT_EQ(InputRecorder::foregroundWindow(windows, 9), std::nullopt);

    EXPECT_TRUE(InputRecorder::framesMatch(QRectF(0, 0, 100, 100), QRectF(16, -16, 120, 80)));
    EXPECT_FALSE(InputRecorder::framesMatch(QRectF(0, 0, 100, 100), QRectF(17, 0, 100, 100)));
    EXPECT_FALSE(InputRecorder::framesMatch(QRectF(0, 0, 100, 100), QRectF(0, 0, 100, 121)));
    // A client area inside its window manager's frame, and one too far below its top.
    EXPECT_TRUE(InputRecorder::framesMatch(QRectF(401, 324, 398, 299), QRectF(400, 300, 400, 324)));
    EXPECT_FALSE(InputRecorder::framesMatch(QRectF(401, 380, 398, 243), QRectF(400, 300, 400, 324)));
}
