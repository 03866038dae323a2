#pragma once

#include "base/Error.h"

namespace vido {

// Why a take's capture filter cannot keep the application's panels out.
class CaptureOverlayFailure : public Error {
public:
    enum class Case { displayAccess, desktopCover };
    explicit CaptureOverlayFailure(Case failure);
    Case failure() const { return failure_; }

private:
    Case failure_;
};

// A resumed segment whose input recorder cannot start while the pointer is
// recorded.
class InputAccessError : public Error {
public:
    InputAccessError();
};

} // namespace vido
