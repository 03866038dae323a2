#include "recording/CaptureEventBridge.h"
#include "recording/CaptureOutputEvents.h"

#include <QCoreApplication>
#include <thread>

#include <gtest/gtest.h>

#include <coroutine>

using namespace vido;

namespace {

// A recorder with the members the handlers touch; operations are logged.
class FakeOutputHost : public CaptureOutputHost {
public:
    const CaptureStream* stream = nullptr;
    bool segmentFile = true;
    RecorderPhase currentPhase = RecorderPhase::starting;
    QString status;
    std::optional<QString> interrupted;
    bool hud = false;
    bool hasInputRecorder = false;
    std::optional<InputRecording> recording;
    InputWishes wishes;
    InputDiagnostics diagnostics;
    QStringList log;
    QList<RecordedClick> completedClicks;
    QList<PointerSample> completedPointer;
    std::optional<InputRecording> completedInput;
    bool completedPaused = false;

    const CaptureStream* currentStream() const override { return stream; }
    bool hasSegmentFile() const override { return segmentFile; }
    RecorderPhase phase() const override { return currentPhase; }
    void setPhase(RecorderPhase phase) override { currentPhase = phase; }
    void setStatus(const QString& text) override { status = text; }
    std::optional<QString> interruptedMessage() const override { return interrupted; }
    void setInterruptedMessage(const QString& message) override { interrupted = message; }
    void setScreenUptime(double seconds) override { log << QString("uptime %1").arg(seconds); }
    void startCameraRecording() override { log << "camera"; }
    void markSegmentStarted() override { log << "startedAt"; }
    bool canShowHUD() const override { return hud; }
    void showHeadsUpDisplay() override { log << "hud"; }
    bool startInputRecorder(uint64_t origin) override
    {
        if (hasInputRecorder)
            log << QString("input %1").arg(origin);
        return hasInputRecorder;
    }
    InputWishes inputWishes() const override { return wishes; }
    bool releaseStream() override
    {
        log << "release";
        stream = nullptr;
        return true;
    }
    QCoro::Task<std::optional<std::optional<InputRecording>>> finishInputRecorder() override
    {
        if (!hasInputRecorder)
            co_return std::nullopt;
        log << "input stopped";
        co_return recording;
    }
    InputDiagnostics& inputDiagnostics() override { return diagnostics; }
    void setInputNotes(std::optional<QString>, std::optional<QString>) override {}
    QCoro::Task<> stopStream() override
    {
        log << "stop stream";
        co_return;
    }
    void completeSegment(bool paused, QList<RecordedClick> clicks, QList<PointerSample> pointer,
                         std::optional<InputRecording> input) override
    {
        log << "complete";
        completedPaused = paused;
        completedClicks = clicks;
        completedPointer = pointer;
        completedInput = input;
    }
    void failSegment(const QString& text) override { log << "fail " + text; }
};

// The 8-second wait, opened by the test.
struct Gate {
    std::coroutine_handle<> waiting;
    std::chrono::milliseconds requested{0};
    void open() { std::exchange(waiting, {}).resume(); }

    // Awaiters may be copied on their way in: this one points at its gate.
    struct Awaiter {
        Gate* gate;
        bool await_ready() const { return false; }
        void await_suspend(std::coroutine_handle<> handle) { gate->waiting = handle; }
        void await_resume() {}
    };
};

const auto* const streamA = reinterpret_cast<const CaptureStream*>(0x10);
const auto* const streamB = reinterpret_cast<const CaptureStream*>(0x20);

RecordedInputEvent buttonDown(double seconds, double x)
{
    RecordedInputEvent event;
    event.kind = RecordedInputEvent::Kind::buttonDown;
    event.seconds = seconds;
    event.code = 0;
    event.x = x;
    event.y = 1;
    return event;
}

} // namespace

TEST(CaptureOutputEvents, StartReports)
{
    using Wishes = CaptureOutputHost::InputWishes;
    struct Case {
        const char* name;
        RecorderPhase phase;
        const CaptureStream* reporting;
        bool inputRecorder;
        Wishes wishes;
        QString status;
        RecorderPhase after;
    };
    const QString running = "Aufnahme läuft.";
    const Case cases[] = {
        {"plain start", RecorderPhase::starting, streamA, true, {}, running, RecorderPhase::recording},
        {"late start after a stop", RecorderPhase::saving, streamA, true, {}, "", RecorderPhase::saving},
        {"another stream's start", RecorderPhase::starting, streamB, true, {}, "", RecorderPhase::starting},
        {"no input data for zoom clicks", RecorderPhase::starting, streamA, false, Wishes{true, false, true, false, false, true},
         "Aufnahme läuft. Für diese Quelle sind keine separaten Eingabedaten verfügbar.", RecorderPhase::recording},
        {"no input recorder, nothing asked", RecorderPhase::starting, streamA, false, {}, running, RecorderPhase::recording},
        {"keyboard granted after launch", RecorderPhase::starting, streamA, true, Wishes{false, false, true, false, true, true},
         "Bitte App neu starten.", RecorderPhase::recording},
        {"keyboard without access", RecorderPhase::starting, streamA, true, Wishes{false, false, true, false, false, false},
         "Aufnahme läuft. Tastaturcodes benötigen die Freigabe für Eingabeüberwachung.", RecorderPhase::recording},
    };
    for (const Case& c : cases) {
        FakeOutputHost host;
        host.stream = streamA;
        host.currentPhase = c.phase;
        host.hasInputRecorder = c.inputRecorder;
        host.wishes = c.wishes;
        host.hud = true;
        CaptureOutputEvents events(host);
        events.started(c.reporting, 12.5, 777);
        EXPECT_EQ(host.status, c.status) << c.name;
        EXPECT_EQ(host.currentPhase, c.after) << c.name;
        if (c.after == RecorderPhase::recording)
            EXPECT_EQ(host.log.mid(0, 4), (QStringList{"uptime 12.5", "camera", "startedAt", "hud"})) << c.name;
        else
            EXPECT_TRUE(host.log.isEmpty()) << c.name;
        EXPECT_EQ(host.log.contains("input 777"), c.inputRecorder && c.after == RecorderPhase::recording) << c.name;
    }
}

TEST(CaptureOutputEvents, FinishOnItsOwnSavesTheTakeAsInterrupted)
{
    FakeOutputHost host;
    host.stream = streamA;
    host.currentPhase = RecorderPhase::recording;
    host.hasInputRecorder = true;
    InputRecording recording;
    recording.events = {buttonDown(2.0, 1), buttonDown(1.0, 2), buttonDown(2.0, 3)};
    recording.pointer = {PointerSample{}};
    host.recording = recording;
    CaptureOutputEvents events(host);
    QCoro::waitFor(events.finished(streamA));

    EXPECT_EQ(host.currentPhase, RecorderPhase::saving);
    EXPECT_EQ(host.interrupted, QString("Die Aufnahme wurde unerwartet beendet."));
    EXPECT_EQ(host.log, (QStringList{"release", "input stopped", "stop stream", "complete"}));
    EXPECT_FALSE(host.completedPaused);
    // By time, equal times in event order.
    ASSERT_EQ(host.completedClicks.size(), 3);
    EXPECT_EQ(host.completedClicks[0].x, 2);
    EXPECT_EQ(host.completedClicks[1].x, 1);
    EXPECT_EQ(host.completedClicks[2].x, 3);
    EXPECT_EQ(host.completedPointer.size(), 1);
    ASSERT_TRUE(host.completedInput);
    EXPECT_TRUE(host.completedInput->pointer.isEmpty());
}

TEST(CaptureOutputEvents, AskedFinishes)
{
    struct Case {
        const char* name;
        RecorderPhase phase;
        std::optional<QString> interrupted;
        bool paused;
    };
    const Case cases[] = {
        {"pause", RecorderPhase::pausing, std::nullopt, true},
        {"pause after an interruption", RecorderPhase::pausing, QString("weg"), false},
        {"stop", RecorderPhase::saving, std::nullopt, false},
    };
    for (const Case& c : cases) {
        FakeOutputHost host;
        host.stream = streamA;
        host.currentPhase = c.phase;
        host.interrupted = c.interrupted;
        CaptureOutputEvents events(host);
        QCoro::waitFor(events.finished(streamA));
        EXPECT_EQ(host.currentPhase, c.phase) << c.name;
        EXPECT_EQ(host.interrupted, c.interrupted) << c.name;
        EXPECT_EQ(host.log, (QStringList{"release", "complete"})) << c.name;
        EXPECT_EQ(host.completedPaused, c.paused) << c.name;
    }
}

TEST(CaptureOutputEvents, FinishesThatDoNotBelongAreIgnored)
{
    FakeOutputHost host;
    host.stream = streamA;
    host.currentPhase = RecorderPhase::recording;
    CaptureOutputEvents events(host);
    QCoro::waitFor(events.finished(streamB));
    host.segmentFile = false;
    QCoro::waitFor(events.finished(streamA));
    events.failed(streamB, "kaputt");
    EXPECT_TRUE(host.log.isEmpty());
    EXPECT_EQ(host.currentPhase, RecorderPhase::recording);
    events.failed(streamA, "kaputt");
    EXPECT_EQ(host.log, QStringList{"fail Aufnahme fehlgeschlagen. kaputt"});
}

TEST(CaptureOutputEvents, WithoutInputRecorderEachFinishCountsOneDroppedKey)
{
    using Reason = InputDiagnostics::Reason;
    for (auto [access, relaunch, reason] : {std::tuple{true, false, Reason::scope}, std::tuple{true, true, Reason::noPermission},
                                            std::tuple{false, false, Reason::noPermission}}) {
        FakeOutputHost host;
        host.stream = streamA;
        host.currentPhase = RecorderPhase::saving;
        host.wishes.recordsKeyboard = true;
        host.wishes.hasKeyboardAccess = access;
        host.wishes.needsRelaunchForKeyboard = relaunch;
        CaptureOutputEvents events(host);
        QCoro::waitFor(events.finished(streamA));
        host.stream = streamA;
        QCoro::waitFor(events.finished(streamA));
        EXPECT_EQ(host.diagnostics.keys[reason], 2);
        EXPECT_TRUE(host.completedClicks.isEmpty());
    }
}

TEST(CaptureOutputEvents, StreamStopWaitsEightSecondsForTheFile)
{
    for (bool finishes : {true, false}) {
        SCOPED_TRACE(finishes);
        FakeOutputHost host;
        host.stream = streamA;
        host.currentPhase = RecorderPhase::recording;
        Gate gate;
        CaptureOutputEvents events(host, [&](std::chrono::milliseconds duration) -> QCoro::Task<> {
            gate.requested = duration;
            co_await Gate::Awaiter{&gate};
        });
        auto stop = events.stopped(streamA, "Das aufgenommene Fenster wurde geschlossen.");
        EXPECT_EQ(gate.requested, std::chrono::seconds(8));
        EXPECT_EQ(host.currentPhase, RecorderPhase::saving);
        EXPECT_EQ(host.status, QString("Aufnahme unterbrochen. MP4 wird abgeschlossen …"));
        EXPECT_EQ(host.interrupted, QString("Das aufgenommene Fenster wurde geschlossen."));
        if (finishes)
            QCoro::waitFor(events.finished(streamA));
        gate.open();
        QCoro::waitFor(stop);
        if (finishes)
            EXPECT_EQ(host.log, (QStringList{"release", "complete"}));
        else
            EXPECT_EQ(host.log, QStringList{"fail Aufnahme unterbrochen. Das aufgenommene Fenster wurde geschlossen."});
    }
}

TEST(CaptureEventBridge, ReportsFromCaptureThreadsAreHandledOnTheMainThread)
{
    FakeOutputHost host;
    host.stream = streamA;
    CaptureOutputEvents handler(host);
    std::mutex mutex;
    std::vector<double> levels;
    auto meter = std::make_shared<MicrophoneMeter>([&](double level) {
        std::lock_guard lock(mutex);
        levels.push_back(level);
    });
    auto context = std::make_unique<QObject>();
    CaptureEventBridge bridge(context.get(), handler, meter);
    bridge.setStream(streamA);
    std::thread capture([&] {
        bridge.recordingStarted(3'000'000'000);
        const std::vector<float> loud(960, 1.f);
        bridge.microphoneSamples(loud.data(), 480, 2);
    });
    capture.join();
    EXPECT_EQ(host.currentPhase, RecorderPhase::starting); // not yet: queued for the main thread
    QCoreApplication::processEvents();
    EXPECT_EQ(host.currentPhase, RecorderPhase::recording);
    EXPECT_EQ(host.log.first(), QString("uptime 3"));
    meter->queue().waitUntilIdle();
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(levels, std::vector<double>{1});
    }

    // Reports that arrive after the recorder is gone are dropped.
    std::thread late([&] { bridge.recordingFailed(Error("kaputt")); });
    late.join();
    context.reset();
    QCoreApplication::processEvents();
    EXPECT_FALSE(host.log.join(",").contains("fail"));
}
