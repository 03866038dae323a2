#pragma once

namespace vido {

struct MediaServices;

// Puts the audio engine's entries into the media engine's registry: filler
// cuts, rendered assets, the plan's mix and the mastered plan; and lets the
// engine's file reader open every media format.
void installAudioEngineServices(MediaServices& services);

} // namespace vido
