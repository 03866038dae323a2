#pragma once

namespace vido {

// The pauses of the open movie offered for removal, as the preview player
// asks before it plays one: the audio analysis's side of the editor. Main
// thread only.
class PreviewSilences {
public:
    virtual ~PreviewSilences() = default;

    // Exactly one of the silences.
    virtual bool isSilence(double start, double end) const = 0;
};

} // namespace vido
