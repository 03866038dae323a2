#pragma once

#include "base/Image.h"
#include "render/effects/FrameEffects.h"

#include <memory>

namespace vido {

class CameraMatteSequence;
struct CameraFrameInstruction;

// What the canvas layers draw of one frame under its overlays.
struct FrameScene {
    const CameraFrameInstruction& instruction;
    const Image* screen = nullptr; // none at this time
    bool opaqueScreen = false;     // no screen pixel lets the backdrop show
    std::shared_ptr<const Image> camera = {}; // as decoded; none without a camera track
    FrameTime time = {};
    double compositionTime = 0;
    // Mattes camera pictures when the instruction brings no mask cache (the preview only).
    CameraMatteSequence* live = nullptr;
};

} // namespace vido
