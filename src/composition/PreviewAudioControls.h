#pragma once

#include <QString>
#include <optional>

namespace vido {

// How the preview player is to be heard, and how far it has rendered what
// it plays: the audio's side of the editor, which the player reads and
// tells. Main thread only.
class PreviewAudioControls {
public:
    virtual ~PreviewAudioControls() = default;

    // The recording is heard without its audio edits.
    virtual bool bypassesEdits() const = 0;
    // The one track heard; none plays every track.
    virtual std::optional<QString> soloTrack() const = 0;
    // 0 … 0.99 while the preview's audio renders, none otherwise.
    virtual std::optional<double> renderProgress() const = 0;
    virtual void showRenderProgress(std::optional<double> progress) = 0;
};

} // namespace vido
