#pragma once

#include "composition/AudioReader.h"
#include "composition/CursorAudio.h"
#include "composition/EditorVideo.h"
#include "model/EditingProject.h"

#include <memory>
#include <optional>
#include <stop_token>

namespace vido::EditorVideo {

// What an export's sound is made from.
struct SoundtrackRequest {
    // The source, its edited audio already put in when `audioPrepared`.
    MediaAsset asset;
    std::optional<int> musicTrack = {};
    bool audioPrepared = true;
    std::optional<QString> sourceURL = {};
    // One track key alone: no click sounds, the other tracks muted.
    std::optional<QString> stem = {};
    // A GIF has no sound: the plan alone.
    bool silent = false;
    // Mix down to the master even without audio edits (an audio file export).
    bool alwaysMaster = false;
    // The person masks of the camera, for the frames to matte.
    std::shared_ptr<const CameraMaskCache> maskCache = {};
    // The edited audio, voiceovers, captions and camera that take part.
    MediaServices services = {};
};

// The export's render plan with its sound: voiceovers and click sounds put
// in, then the mix, mixed down to the master file when the project has
// audio edits. The click file and the master's lease (on the plan's asset)
// must live until the movie or file is written.
struct Soundtrack {
    RenderPlan plan;
    std::shared_ptr<const AudioMixProcessor> mix;
    std::shared_ptr<const CursorAudio::File> clicks;
};

// The same steps for a movie export and an audio file export, through the
// request's edited-audio and voiceover services. Throws their errors and Cancelled.
Soundtrack makeSoundtrack(const SoundtrackRequest& request, const EditingProject& project, const MediaTimeRange& range,
                          const VideoExportSettings& settings, std::stop_token stop);

} // namespace vido::EditorVideo
