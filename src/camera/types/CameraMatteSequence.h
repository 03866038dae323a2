#pragma once

#include "base/Image.h"
#include "camera/types/CameraMatte.h"

#include <memory>

namespace vido {

struct CameraFrameInstruction;

// The person matte of each camera frame worked out as the frames come (the
// preview of a take whose mask cache is not loaded). A compositor owns one;
// it keeps state from frame to frame, so calls are serialised inside.
class CameraMatteSequence {
public:
    virtual ~CameraMatteSequence() = default;
    // The refined matte of `camera` (its size, white with the mask in alpha),
    // or none. The instruction is compared by identity only: another one
    // starts the sequence afresh, as do jumps in output or source time.
    virtual std::shared_ptr<const Image> frame(const Image& camera, const CameraMatte& settings,
                                               const CameraFrameInstruction* instruction, double outputTime,
                                               double sourceTime, double frameDuration) = 0;
};

} // namespace vido
