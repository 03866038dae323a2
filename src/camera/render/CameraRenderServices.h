#pragma once

namespace vido {

struct MediaServices;

// Puts the camera renderer into the media engine's services: the framing and
// camera layers of every frame and the camera timeline of each plan.
void installCameraRenderServices(MediaServices& services);

} // namespace vido
