#pragma once

#include "composition/CameraMattes.h"
#include "platform/fs/FileSystem.h"

#include <optional>

namespace vido {

// The folder of every matte cache: "mattes-v1" inside a project package, or
// beside a loose movie with that further extension.
inline constexpr char cameraMatteFolderName[] = "mattes-v1";

// The matte cache wanted for the camera of `source` (the screen recording),
// or none when nothing needs one. `force` (preview, clearing) asks for any
// camera; without it only a visible camera whose background is blurred or
// replaced, or that is cut out somewhere, gets a request. Reads the sizes
// and dates of the recording and the camera files; files it cannot examine
// enter the key as -1 and -1.0.
std::optional<CameraMaskRequest> cameraMaskRequest(const std::optional<CameraPlacement>& camera, const QString& source,
                                                   bool force, FileSystem& fs = FileSystem::real());

// The text whose SHA-256 is the key: "schema=2|offset|quality|trim|feather",
// each part's "|filename|at|offset|duration", then each file's
// "|name|size|date" (date in seconds since 2001-01-01 UTC).
QString cameraMaskKeyText(const CameraPlacement& camera, const QString& source, FileSystem& fs);

// The matte directory of a recording.
QString cameraMatteDirectory(const QString& source);

// The shortest text that reads back to the same double, always with a
// decimal point (0.0, 1.5, -1.0).
QString keyNumber(double value);

} // namespace vido
