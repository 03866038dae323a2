#pragma once

#include "camera/types/CameraPlacement.h"
#include "camera/types/SmartCameraPath.h"
#include "camera/types/VideoFraming.h"
#include "render/timing/CursorTiming.h"

#include <QRectF>
#include <QSizeF>
#include <optional>
#include <stop_token>

namespace vido {

class CaptionBurner;
class FrameEffects;
struct EditingProject;

// The avoiding camera's path of a render plan: what the camera keeps clear
// of at every sample of the output (pointer, zoom or loupe, keystrokes, the
// field typed into, spotlight clicks, captions, the platforms' zones on a
// portrait frame), decided once and kept process-wide under a digest of
// everything that changes it, so an unrelated edit costs nothing.
namespace CameraMotionCache {

struct Request {
    const EditingProject& project;
    const CameraPlacement& camera;
    const FrameEffects& effects;
    const VideoFraming& framing;
    const CursorTiming& timing;
    // False: the picture-in-picture bubble's path; true: the cut-out's.
    bool cutout = false;
    const CaptionBurner* captions = nullptr;
    QRectF canvas;
    QSizeF sourceSize;
    double step = 0; // the composition's frame duration
};

// None when the camera does not avoid, the output is empty, the path would
// be longer than 220,000 samples, its layout is never used, or `stop` was
// asked (nothing is stored then).
std::optional<SmartCameraPath> path(const Request& request, std::stop_token stop = {});

// The key a request's path is stored under; none when the project does not
// encode (its path is then computed every time).
std::optional<QString> key(const Request& request);

} // namespace CameraMotionCache

} // namespace vido
