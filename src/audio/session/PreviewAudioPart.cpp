#include "audio/session/PreviewAudioPart.h"

namespace vido {

PreviewAudioPart::PreviewAudioPart(SessionFacet host)
    : host_(host)
{
}

void PreviewAudioPart::install(SessionFacet session) { session.part<PreviewAudioPart>(); }

void PreviewAudioPart::documentClosing()
{
    setAudioSolo(std::nullopt);
    setAudioBypass(false);
}

bool PreviewAudioPart::bypassesEdits() const { return audioBypass(); }
std::optional<QString> PreviewAudioPart::soloTrack() const { return audioSolo(); }
std::optional<double> PreviewAudioPart::renderProgress() const { return audioRenderProgress(); }
void PreviewAudioPart::showRenderProgress(std::optional<double> progress) { setAudioRenderProgress(progress); }

void PreviewAudioPart::audioBypassWritten(const bool& previous)
{
    if (audioBypass() != previous)
        host_.refreshPreview();
}

void PreviewAudioPart::audioSoloWritten(const std::optional<QString>& previous)
{
    if (audioSolo() != previous)
        host_.refreshPreview();
}

} // namespace vido

#include "audio/session/moc_PreviewAudioPartState.cpp"
