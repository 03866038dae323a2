#pragma once

namespace vido {

struct MediaServices;

// Puts the chapters into the media engine's services: an exported movie's
// chapters resolved for its range, and its chapter and subtitle tracks
// written in place.
void installChapterServices(MediaServices& services);

} // namespace vido
