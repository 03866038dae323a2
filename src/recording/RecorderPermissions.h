#pragma once

#include <QCoroTask>

namespace vido {

// What the desktop lets this process do for a take. Linux asks no one: each
// answer is whether the device or service is there and answers.
class RecorderPermissions {
public:
    virtual ~RecorderPermissions() = default;
    virtual QCoro::Task<bool> requestMicrophone() = 0;
    virtual QCoro::Task<bool> requestCamera() = 0;
    virtual bool screenCapture() = 0;
    // Keystrokes can be listened to.
    virtual bool inputMonitoring() = 0;
    // Text focus can be read.
    virtual bool accessibility() = 0;
};

} // namespace vido
