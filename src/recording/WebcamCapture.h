#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vido {

// The camera beside the screen during one segment (camera subsystem).
class WebcamCapture {
public:
    virtual ~WebcamCapture() = default;
    // Throws Error when the camera cannot be opened.
    virtual QCoro::Task<> prepare(const QString& deviceID, bool screen, bool includeAudio) = 0;
    virtual void startRecording(const QString& file) = 0;
    // Told the uptime of the camera's first recorded frame as soon as it is
    // known, from any thread (the recovery record keeps it at once).
    virtual void observeStart(std::function<void(double uptime)> observer) { (void)observer; }
    virtual void stopRecording() = 0;
    // The uptime in seconds at which the camera's recording began, if it did.
    virtual QCoro::Task<std::optional<double>> finish() = 0;
};

using WebcamCaptureFactory = std::function<std::unique_ptr<WebcamCapture>()>;

} // namespace vido
