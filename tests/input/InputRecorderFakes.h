#pragma once

#include "input/InputRecorder.h"

#include <map>

namespace vido::fakes {

// A clock the test moves; host ticks follow it in milliseconds.
struct Clock {
    std::atomic<uint64_t> now = 1'000'000'000'000;
    uint64_t ticks() const { return now / 1'000'000; }
};

struct Tap final : InputTap {
    bool installs = true;
    std::optional<bool> startedWithKeys;
    Handler handler;
    int stops = 0;
    bool start(bool withKeys, Handler h) override
    {
        startedWithKeys = withKeys;
        handler = std::move(h);
        return installs;
    }
    void stop() override { ++stops; }
};

struct Windows final : WindowServer {
    std::map<uint32_t, QRectF> open;
    QList<ListedWindow> listed;
    std::optional<FrontWindow> front;
    std::function<void()> changed;
    std::optional<QRectF> bounds(uint32_t window) override
    {
        const auto it = open.find(window);
        return it == open.end() ? std::nullopt : std::optional(it->second);
    }
    QList<ListedWindow> windows() override { return listed; }
    std::optional<FrontWindow> frontWindow() override { return front; }
    QStringList identities(uint32_t) override { return front ? front->identities : QStringList(); }
    void watchFront(std::function<void()> c) override { changed = std::move(c); }
};

struct Cursor final : SystemCursor {
    std::optional<CursorImage> current;
    int images = 0;
    std::optional<uint64_t> currentSerial() override
    {
        return current ? std::optional(current->serial) : std::nullopt;
    }
    std::optional<CursorImage> image() override
    {
        ++images;
        return current;
    }
};

struct Focus final : AccessibilityFocus {
    bool answers = true;
    std::optional<FocusReading> current;
    std::function<void()> during; // runs inside a reading, as if the user acted meanwhile
    std::optional<uint64_t> protectedUntil;
    bool eventsAnswer = true;
    bool trusted() override { return answers; }
    ProtectedFocus protectedFocus() override { return { eventsAnswer, protectedUntil }; }
    std::optional<FocusReading> reading(int32_t) override
    {
        if (during)
            during();
        return current;
    }
};

struct Steps final : StepTargetSampler {
    std::optional<StepTarget> clickTarget;
    std::optional<StepTarget> focusTarget;
    std::function<void()> beforeSample;
    // Answers by the place, where set; on the step queue.
    std::function<std::optional<StepTarget>(QPointF)> at;
    std::optional<StepTarget> sample(QPointF point, const InputRecorderGeometry&, const QSet<QString>&,
                                     const QRectF&) override
    {
        if (beforeSample)
            beforeSample();
        return at ? at(point) : clickTarget;
    }
    std::optional<StepTarget> focusedTarget(const FocusReading&, int32_t, std::optional<uint32_t>,
                                            const QSet<QString>&, const QRectF&) override
    {
        return focusTarget;
    }
};

struct Layouts final : KeyboardLayouts {
    std::optional<QString> currentLayoutID() override { return QStringLiteral("de"); }
    QHash<QString, KeyboardLayout> layouts(const QSet<QString>&) override { return {}; }
};

// Timers that only run when the test fires them.
struct Timers final : InputRecorderTimers {
    std::map<Timer, std::function<void()>> running;
    void start(Timer timer, std::function<void()> body) override { running[timer] = std::move(body); }
    void stopAll() override { running.clear(); }
    bool has(Timer timer) const { return running.count(timer) > 0; }
    void fire(Timer timer) { running.at(timer)(); }
};

// Everything a recorder talks to, with a display capture of 1000 × 500
// points into a 2000 × 1000 canvas and a front application "editor" (pid 42).
struct World {
    Clock clock;
    Tap tap;
    Windows windows;
    Cursor cursor;
    Focus focus;
    Steps steps;
    Layouts layouts;
    Timers timers;
    std::optional<QPointF> pointer = QPointF(500, 250);
    static constexpr int32_t editorPID = 42;
    static constexpr int32_t ownPID = 7;
    static constexpr uint64_t origin = 1'000'000'000'000;

    World()
    {
        windows.front = FrontWindow{ editorPID, { QStringLiteral("editor") } };
        windows.listed = { ListedWindow{ 5, editorPID, QRectF(0, 0, 800, 400), true } };
        focus.answers = false;
    }

    static InputRecorder::Config config(KeyboardRecordingMode mode = KeyboardRecordingMode::shortcuts)
    {
        InputRecorder::Config c;
        c.geometry = InputRecorderGeometry{ std::nullopt, std::nullopt, QRectF(0, 0, 1000, 500), QSizeF(2000, 1000) };
        c.keyboardMode = mode;
        return c;
    }

    InputRecorderServices services()
    {
        InputRecorderServices s;
        s.tap = &tap;
        s.pointerLocation = [this](uint64_t now, const InputRecorderServices::PointerReading& reading) {
            reading(now, pointer);
        };
        s.geometryWindows = &windows;
        s.mainWindows = &windows;
        s.cursor = &cursor;
        s.focus = &focus;
        s.steps = &steps;
        s.layouts = &layouts;
        s.timers = &timers;
        s.now = [this] { return clock.now.load(); };
        s.hostTicks = [this] { return clock.ticks(); };
        s.ownPID = ownPID;
        return s;
    }

    // A prepared and started recorder.
    std::unique_ptr<InputRecorder> recorder(InputRecorder::Config c)
    {
        auto r = std::make_unique<InputRecorder>(std::move(c), services());
        r->prepare().waitForFinished();
        r->start(origin);
        return r;
    }

    // An event `ms` milliseconds after the origin.
    void send(TapEvent event, uint64_t ms)
    {
        clock.now = origin + ms * 1'000'000;
        event.timestamp = origin / 1'000'000 + ms;
        tap.handler(event);
    }
    void key(int64_t code, uint64_t flags, uint64_t ms, QPointF at = { 100, 100 })
    {
        TapEvent e;
        e.type = TapEvent::Type::keyDown;
        e.keyCode = code;
        e.flags = flags;
        e.location = at;
        send(e, ms);
    }
    void click(QPointF at, uint64_t ms, int64_t count = 1)
    {
        TapEvent e;
        e.type = TapEvent::Type::buttonDown;
        e.location = at;
        e.clickCount = count;
        send(e, ms);
    }
    void at(uint64_t ms) { clock.now = origin + ms * 1'000'000; }
    // A geometry and focus tick at `ms`.
    void tick(uint64_t ms)
    {
        at(ms);
        timers.fire(InputRecorderTimers::Timer::geometry);
    }
    // Accessibility answers with this focused element.
    void focusOn(FocusReading reading)
    {
        focus.answers = true;
        focus.current = reading;
    }
};

} // namespace vido::fakes
