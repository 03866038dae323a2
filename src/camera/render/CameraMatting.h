#pragma once

#include "base/Image.h"
#include "composition/CameraSources.h"

#include <memory>
#include <optional>

namespace vido {

class CameraMaskCache;
class CameraMatteSequence;
class VideoCanvasLayers;
struct CameraFrameInstruction;

// The compositor's matte work on the camera picture of a frame.
namespace CameraMatting {

// The mask of `cache` at `sourceTime`, or none. Each thread keeps the last
// one it decoded, so frames on the same entry decode it once while frames
// compose on several threads.
std::shared_ptr<const Image> cachedMatte(const CameraMaskCache& cache, double sourceTime);

// The camera picture with the room behind the person blurred or replaced by
// the virtual backdrop, as the placement's background says; the picture
// itself when it says nothing or original. The mask comes from the
// instruction's cache, else (not for an export) from `live`; without one
// only the background shows.
std::shared_ptr<const Image> matteBackground(std::shared_ptr<const Image> camera,
                                             const CameraFrameInstruction& instruction, double compositionTime,
                                             double sourceTime, const VideoCanvasLayers& layers,
                                             CameraMatteSequence* live);

// The camera picture as a layout shows it: reduced to about `bubbleSide`
// when given (a camera shown only as a bubble), then with its background as
// the placement says.
std::shared_ptr<const Image> cameraPicture(std::shared_ptr<const Image> camera,
                                           const CameraFrameInstruction& instruction,
                                           std::optional<double> bubbleSide, double compositionTime,
                                           double sourceTime, const VideoCanvasLayers& layers, CameraMatteSequence* live);

// The person of the instruction's cached matte at `sourceTime`, the camera
// reduced to about `bubbleSide`, mirrored as the placement says, its bounds
// `personBox` (fractions of the frame, y up) in the reduced picture; none
// without a cache or a mask at that time. A camera picture shown on several
// frames (the same picture object, the same mask entry and settings) is cut
// out once: later frames get copies with the same serial.
std::optional<CameraSubject> subject(const std::shared_ptr<const Image>& camera, const CameraFrameInstruction& instruction,
                                     std::optional<double> bubbleSide, double sourceTime, const QRectF& personBox);

} // namespace CameraMatting

} // namespace vido
