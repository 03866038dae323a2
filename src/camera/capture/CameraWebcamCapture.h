#pragma once

#include "base/SerialExecutor.h"
#include "platform/capture/CameraSource.h"
#include "recording/WebcamCapture.h"

#include <QObject>
#include <QPromise>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vido {

class CaptureService;
class LiveCameraMasks;

// The webcam of one segment: opened by `prepare`, recorded once, settled by
// its finish notice or, 12 s after `finish()`, by the watchdog. Its state
// lives on its own serial queue; the calls and the camera's notices only
// hand work to it. Every waiting `finish()` gets the one result.
class CameraWebcamCapture final : public WebcamCapture, private CameraRecordingEvents {
public:
    // Opens the camera with that identifier (empty: the first); null when
    // there is no such camera. May throw Error.
    using Opener = std::function<std::unique_ptr<CameraSession>(const QString& deviceID)>;
    // Runs the function once after the delay, on the calling thread.
    using Timer = std::function<void(std::chrono::milliseconds, std::function<void()>)>;
    static constexpr std::chrono::milliseconds watchdogDelay{12000};

    // With `live`, the camera's frames get person masks while it records;
    // they are kept only when the recording gives a result.
    explicit CameraWebcamCapture(Opener opener, Timer timer = {}, std::shared_ptr<LiveCameraMasks> live = nullptr);
    ~CameraWebcamCapture() override;

    // The video nodes of `service` in their high preset.
    static Opener deviceOpener(CaptureService& service);

    QCoro::Task<> prepare(const QString& deviceID, bool screen, bool includeAudio) override;
    void startRecording(const QString& file) override;
    void observeStart(std::function<void(double uptime)> observer) override;
    void stopRecording() override;
    QCoro::Task<std::optional<double>> finish() override;

private:
    using Waiter = std::shared_ptr<QPromise<std::optional<double>>>;

    void recordingStarted(uint64_t stamp) override;
    void recordingFinished(bool success) override;
    // On the queue, as every member below.
    void issueStop();
    void stopWithoutResult();
    void settle(std::optional<double> result);
    void deliver(std::optional<double> result);

    Opener opener_;
    std::shared_ptr<LiveCameraMasks> live_;
    QString file_;
    Timer timer_;
    QObject timerGuard_; // ends the default timer with the capture
    std::unique_ptr<CameraSession> session_;
    bool requested_ = false;
    bool stopRequested_ = false;
    bool stopIssued_ = false;
    std::optional<double> startUptime_;
    std::function<void(double)> startObserver_;
    bool settling_ = false;
    bool settled_ = false;
    std::optional<double> result_;
    std::vector<Waiter> waiters_;
    SerialExecutor queue_{"webcam"}; // last: drained before the rest goes
};

} // namespace vido
