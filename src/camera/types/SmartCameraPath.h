#pragma once

#include "camera/types/CameraPlacementCases.h"

namespace vido {

// The camera layout over time of an installed preview item; owned by the
// camera subsystem and only held by the editor.
class CameraTimeline;

namespace SmartCameraPath {
// Where the smart camera path moves the camera away from the pointer.
struct Marker {
    double time = 0;
    CameraAnchor desired = CameraAnchor::bottomRight;
    bool locked = false;

    bool operator==(const Marker&) const = default;
};
} // namespace SmartCameraPath

} // namespace vido
