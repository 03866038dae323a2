#pragma once

#include "composition/CanvasLayers.h"

#include <memory>

namespace vido {

class CameraMattes;
class CameraTimelines;
class ChapterTracks;
class EditedAudio;
class MovieCaptions;
class VoiceoverTracks;

// The later subsystems the media engine calls, made once at start-up by the
// wiring and handed to the editor session, the preview player, the export
// jobs and the audio-file renderer. A service left empty takes no part: the
// recording plays and exports as it is, on the default framing.
struct MediaServices {
    // Made out of line: GCC 12 takes the default canvas of an inlined
    // default-made set for uninitialised.
    MediaServices();

    std::shared_ptr<const CanvasLayers> canvas;
    std::shared_ptr<const CameraTimelines> cameraTimelines;
    std::shared_ptr<const CameraMattes> cameraMattes;
    std::shared_ptr<const MovieCaptions> captions;
    std::shared_ptr<const EditedAudio> audio;
    std::shared_ptr<const VoiceoverTracks> voiceovers;
    std::shared_ptr<const ChapterTracks> chapters;
};

} // namespace vido
