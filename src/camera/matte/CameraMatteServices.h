#pragma once

namespace vido {

struct MediaServices;

// Puts the person matte into the media engine's services: the preview's mask
// request, cache and clearing, its frame-by-frame matte, and the export's
// cache (only when the placement uses the matte).
void installCameraMatteServices(MediaServices& services);

} // namespace vido
