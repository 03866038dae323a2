#include "camera/capture/CameraWebcamCapture.h"
#include "camera/capture/WebcamFailure.h"

#include <QCoroTask>

#include <gtest/gtest.h>

#include <atomic>

using namespace vido;

namespace {

// A camera driven by hand: the test sends its start and finish notices.
struct FakeSession : CameraSession {
    struct Log {
        std::atomic<int> starts{0}, stops{0}, runningStops{0};
        std::atomic<bool> recording{false};
        std::atomic<CameraRecordingEvents*> events{nullptr};
    };
    explicit FakeSession(std::shared_ptr<Log> log) : log(std::move(log)) {}
    void startRecording(const QString&, CameraRecordingEvents& events) override
    {
        ++log->starts;
        log->events = &events;
    }
    bool isRecording() const override { return log->recording; }
    void stopRecording() override { ++log->stops; }
    void stopRunning() override { ++log->runningStops; }
    void setFrameHandler(std::function<void(const AVFrame&, uint64_t)>) override {}
    std::shared_ptr<Log> log;
};

struct Harness {
    std::shared_ptr<FakeSession::Log> log = std::make_shared<FakeSession::Log>();
    std::function<void()> watchdog;
    CameraWebcamCapture capture{[log = log](const QString&) { return std::make_unique<FakeSession>(log); },
                                [this](std::chrono::milliseconds delay, std::function<void()> run) {
                                    EXPECT_EQ(delay, CameraWebcamCapture::watchdogDelay);
                                    watchdog = std::move(run);
                                }};

    Harness() { QCoro::waitFor(capture.prepare({}, false, true)); }
    void start()
    {
        capture.startRecording("camera.mov");
        waitFor([&] { return log->events.load() != nullptr; });
    }
    void notifyStart(double seconds)
    {
        log->recording = true;
        log->events.load()->recordingStarted(uint64_t(seconds * 1e9));
    }
    void notifyFinish(bool success)
    {
        log->recording = false;
        log->events.load()->recordingFinished(success);
    }
    static void waitFor(const std::function<bool()>& done)
    {
        while (!done())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
};

TEST(CameraWebcamCapture, RecordingYieldsTheFirstFramesStamp)
{
    Harness h;
    h.start();
    h.notifyStart(12.5);
    h.capture.stopRecording();
    Harness::waitFor([&] { return h.log->stops == 1; });
    h.notifyFinish(true);
    EXPECT_EQ(QCoro::waitFor(h.capture.finish()), std::optional<double>(12.5));
    EXPECT_EQ(h.log->runningStops, 1);
    // After settling, every call gets the same result.
    EXPECT_EQ(QCoro::waitFor(h.capture.finish()), std::optional<double>(12.5));
}

TEST(CameraWebcamCapture, TwoWaitingFinishCallsBothGetTheResult)
{
    Harness h;
    h.start();
    h.notifyStart(3);
    auto first = h.capture.finish();
    auto second = h.capture.finish();
    Harness::waitFor([&] { return h.log->stops == 1; });
    h.notifyFinish(true);
    EXPECT_EQ(QCoro::waitFor(std::move(first)), std::optional<double>(3));
    EXPECT_EQ(QCoro::waitFor(std::move(second)), std::optional<double>(3));
    EXPECT_EQ(h.log->stops, 1);
}

TEST(CameraWebcamCapture, StopBeforeTheStartIsIssuedAtTheStart)
{
    Harness h;
    h.start();
    h.capture.stopRecording();
    auto finished = h.capture.finish();
    h.notifyStart(7);
    Harness::waitFor([&] { return h.log->stops == 1; });
    h.notifyFinish(true);
    EXPECT_EQ(QCoro::waitFor(std::move(finished)), std::optional<double>(7));
}

TEST(CameraWebcamCapture, CapturesWithoutAMovieSettleWithoutResult)
{
    const struct {
        const char* name;
        std::function<void(Harness&)> run;
        bool needsWatchdog;
    } cases[] = {
        {"never started", [](Harness&) {}, false},
        {"started after the stop",
         [](Harness& h) {
             h.capture.stopRecording();
             h.capture.startRecording("camera.mov");
         },
         false},
        {"failed recording",
         [](Harness& h) {
             h.start();
             h.notifyStart(1);
             h.notifyFinish(false);
         },
         false},
        {"start never reported", [](Harness& h) { h.start(); }, true},
        {"finish never reported",
         [](Harness& h) {
             h.start();
             h.notifyStart(1);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        c.run(h);
        auto finished = h.capture.finish();
        if (c.needsWatchdog) {
            Harness::waitFor([&] { return bool(h.watchdog); });
            h.watchdog();
        }
        EXPECT_EQ(QCoro::waitFor(std::move(finished)), std::nullopt);
        EXPECT_EQ(h.log->runningStops, 1);
        if (std::string(c.name) == "started after the stop") {
            EXPECT_EQ(h.log->starts, 0);
        }
        // A late notice changes nothing.
        if (h.log->events.load())
            h.notifyFinish(true);
        EXPECT_EQ(QCoro::waitFor(h.capture.finish()), std::nullopt);
    }
}

// The text of the preparation's failure; waitFor does not pass exceptions on.
QCoro::Task<QString> failureOf(CameraWebcamCapture& capture, bool screen)
{
    try {
        co_await capture.prepare("/dev/video9", screen, true);
    } catch (const Error& error) {
        co_return error.message();
    }
    co_return QString();
}

TEST(CameraWebcamCapture, PreparingFailsInGerman)
{
    const struct {
        const char* name;
        CameraWebcamCapture::Opener opener;
        bool screen;
        QString message;
    } cases[] = {
        {"USB screen", [](const QString&) { return std::unique_ptr<CameraSession>(); }, true,
         "Das gewählte USB-Gerät ist nicht mehr verfügbar. Verbinde es erneut und suche nach USB-Geräten."},
        {"no camera", [](const QString&) { return std::unique_ptr<CameraSession>(); }, false,
         "Die gewählte Kamera ist nicht verfügbar."},
        {"opening fails",
         [](const QString&) -> std::unique_ptr<CameraSession> { throw Error("Die Kamera konnte nicht geöffnet werden: x"); },
         false, "Die Kamera konnte nicht geöffnet werden: x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CameraWebcamCapture capture(c.opener, [](auto, auto) {});
        EXPECT_EQ(QCoro::waitFor(failureOf(capture, c.screen)), c.message);
    }
}

} // namespace
