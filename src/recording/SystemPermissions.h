#pragma once

#include "recording/RecorderPermissions.h"

namespace vido {

class CaptureService;

// This desktop's answers: the microphone when the sound server lists a
// source, the camera when a video device can be read, the screen when the X
// display answers, keystrokes when it also offers RECORD, text focus when
// the accessibility bus answers.
class SystemPermissions final : public RecorderPermissions {
public:
    explicit SystemPermissions(CaptureService& capture) : capture_(capture) {}

    QCoro::Task<bool> requestMicrophone() override;
    QCoro::Task<bool> requestCamera() override;
    bool screenCapture() override;
    bool inputMonitoring() override;
    bool accessibility() override;

private:
    CaptureService& capture_;
};

} // namespace vido
