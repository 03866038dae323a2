#pragma once

#include "base/Error.h"

namespace vido {

// Why a camera cannot be prepared.
class WebcamFailure : public Error {
public:
    enum class Case { noCamera, noUSBScreen };
    explicit WebcamFailure(Case failure);
    Case failure() const { return failure_; }

private:
    Case failure_;
};

} // namespace vido
