#include "camera/capture/CameraWebcamCapture.h"

#include "camera/capture/WebcamFailure.h"
#include "camera/matte/LiveCameraMasks.h"
#include "platform/capture/CaptureService.h"

#include <QCoroFuture>
#include <QTimer>

#include <algorithm>
#include <future>
#include <memory>

namespace vido {

CameraWebcamCapture::CameraWebcamCapture(Opener opener, Timer timer, std::shared_ptr<LiveCameraMasks> live)
    : opener_(std::move(opener))
    , live_(std::move(live))
    , timer_(std::move(timer))
{
    if (!timer_)
        timer_ = [this](std::chrono::milliseconds delay, std::function<void()> run) {
            QTimer::singleShot(delay, &timerGuard_, std::move(run));
        };
}

CameraWebcamCapture::~CameraWebcamCapture()
{
    // The camera's threads end here; notices they still send are drained
    // with the queue.
    queue_
        .submit([this] {
            if (session_)
                session_->stopRunning();
            session_.reset();
        })
        .wait();
    if (live_) {
        // A finish still waiting for its masks is dropped: nothing waits for it now.
        // Shared: the finishing thread still holds it after waking us.
        auto done = std::make_shared<std::promise<void>>();
        live_->finish(false, [done] { done->set_value(); });
        done->get_future().wait();
    }
}

CameraWebcamCapture::Opener CameraWebcamCapture::deviceOpener(CaptureService& service)
{
    return [&service](const QString& deviceID) -> std::unique_ptr<CameraSession> {
        const QList<CaptureDevice> cameras = service.cameras();
        const auto found = std::find_if(cameras.cbegin(), cameras.cend(), [&](const CaptureDevice& camera) {
            return deviceID.isEmpty() || camera.id == deviceID;
        });
        if (found == cameras.cend())
            return nullptr;
        return std::make_unique<CameraSource>(CameraInput::ofNode(found->id));
    };
}

QCoro::Task<> CameraWebcamCapture::prepare(const QString& deviceID, bool screen, bool)
{
    auto promise = std::make_shared<QPromise<std::exception_ptr>>();
    QFuture<std::exception_ptr> future = promise->future();
    promise->start();
    queue_.post([this, deviceID, screen, promise] {
        std::exception_ptr failure;
        try {
            // Linux has no capture path for phone and tablet screens.
            if (screen)
                throw WebcamFailure(WebcamFailure::Case::noUSBScreen);
            session_ = opener_(deviceID);
            if (!session_)
                throw WebcamFailure(WebcamFailure::Case::noCamera);
        } catch (...) {
            failure = std::current_exception();
        }
        promise->addResult(failure);
        promise->finish();
    });
    const std::exception_ptr failure = co_await future;
    if (failure)
        std::rethrow_exception(failure);
}

void CameraWebcamCapture::startRecording(const QString& file)
{
    queue_.post([this, file] {
        if (stopRequested_ || requested_)
            return;
        requested_ = true;
        file_ = file;
        if (session_ && live_)
            session_->setFrameHandler([live = live_](const AVFrame& frame, uint64_t stamp) { live->frame(frame, stamp); });
        if (session_)
            session_->startRecording(file, *this);
    });
}

void CameraWebcamCapture::stopRecording()
{
    queue_.post([this] {
        stopRequested_ = true;
        issueStop();
    });
}

QCoro::Task<std::optional<double>> CameraWebcamCapture::finish()
{
    auto waiter = std::make_shared<QPromise<std::optional<double>>>();
    QFuture<std::optional<double>> future = waiter->future();
    waiter->start();
    queue_.post([this, waiter] {
        if (settled_) {
            waiter->addResult(result_);
            waiter->finish();
            return;
        }
        waiters_.push_back(waiter);
        stopRequested_ = true;
        issueStop();
        if (!requested_ && !settling_)
            stopWithoutResult();
    });
    // A watchdog for every call: it does nothing once a notice settled.
    timer_(watchdogDelay, [this] {
        queue_.post([this] {
            if (!settling_)
                stopWithoutResult();
        });
    });
    const std::optional<double> result = co_await future;
    co_return result;
}

void CameraWebcamCapture::recordingStarted(uint64_t stamp)
{
    const double uptime = double(stamp) / 1e9;
    queue_.post([this, uptime] {
        if (settling_)
            return;
        startUptime_ = uptime;
        if (live_)
            live_->begin(file_, uptime);
        if (startObserver_)
            startObserver_(uptime);
        issueStop();
    });
}

void CameraWebcamCapture::observeStart(std::function<void(double uptime)> observer)
{
    queue_.post([this, observer = std::move(observer)] { startObserver_ = observer; });
}

void CameraWebcamCapture::recordingFinished(bool success)
{
    queue_.post([this, success] {
        const std::optional<double> candidate = success ? startUptime_ : std::nullopt;
        if (settling_)
            return;
        settling_ = true;
        if (session_)
            session_->stopRunning();
        settle(candidate);
    });
}

void CameraWebcamCapture::issueStop()
{
    if (stopRequested_ && !stopIssued_ && session_ && session_->isRecording()) {
        stopIssued_ = true;
        session_->stopRecording();
    }
}

void CameraWebcamCapture::stopWithoutResult()
{
    settling_ = true;
    if (session_)
        session_->stopRunning();
    settle(std::nullopt);
}

void CameraWebcamCapture::settle(std::optional<double> result)
{
    if (!live_) {
        deliver(result);
        return;
    }
    live_->finish(result.has_value(), [this, result] { queue_.post([this, result] { deliver(result); }); });
}

void CameraWebcamCapture::deliver(std::optional<double> result)
{
    settled_ = true;
    result_ = result;
    for (const Waiter& waiter : std::exchange(waiters_, {})) {
        waiter->addResult(result);
        waiter->finish();
    }
}

} // namespace vido
