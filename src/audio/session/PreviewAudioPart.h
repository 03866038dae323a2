#pragma once

#include "audio/session/PreviewAudioPartState.h"
#include "composition/PreviewAudioControls.h"
#include "editor/session/SessionFacet.h"

namespace vido {

// The preview audio's part of the editor session: whether the audio edits
// are bypassed, the track played alone, and how far the preview's audio has
// rendered, which it receives from the moment the part is made.
class PreviewAudioPart final : public PreviewAudioPartState, public SessionPart, public PreviewAudioControls {
public:
    explicit PreviewAudioPart(SessionFacet host);
    // The preview's audio render progress shows from the next opened movie on.
    static void install(SessionFacet session);

    // Another document plays everything with its edits.
    void documentClosing() override;

    bool bypassesEdits() const override;
    std::optional<QString> soloTrack() const override;
    std::optional<double> renderProgress() const override;
    void showRenderProgress(std::optional<double> progress) override;

protected:
    // A real change rebuilds the preview.
    void audioBypassWritten(const bool& previous) override;
    void audioSoloWritten(const std::optional<QString>& previous) override;

private:
    SessionFacet host_;
};

} // namespace vido
