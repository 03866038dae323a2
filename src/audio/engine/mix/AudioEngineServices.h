#pragma once

namespace vido {

struct MediaServices;

// Puts the audio engine's edited sound into the media engine's services, the
// one set the preview, the movie export and the audio-file export read
// (rendered tracks, music, seams, mix, master, level limit), and its
// voiceover tracks; and lets the
// engine's file reader open every media format. The application and every
// test of those paths install it the same way.
void installAudioEngineServices(MediaServices& services);

} // namespace vido
