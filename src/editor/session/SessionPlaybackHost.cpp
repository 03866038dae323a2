#include "editor/session/SessionPlaybackHost.h"

#include "composition/CameraOutputs.h"
#include "composition/PreviewAudioControls.h"
#include "composition/PreviewSilences.h"
#include "editor/session/CropFacet.h"
#include "editor/session/EditorSession.h"
#include "editor/session/SessionFacet.h"

namespace vido {

EditingProject SessionPlaybackHost::project() const { return session_.project(); }

EditingProject SessionPlaybackHost::variantProject() const { return session_.stageProject(); }
VideoExportSettings SessionPlaybackHost::variantExportSettings() const { return session_.variantExportSettings(); }

std::optional<QString> SessionPlaybackHost::url() const { return session_.url(); }
double SessionPlaybackHost::duration() const { return session_.duration(); }
double SessionPlaybackHost::position() const { return session_.position(); }
void SessionPlaybackHost::setPosition(double seconds) { session_.setPosition(seconds); }
bool SessionPlaybackHost::playing() const { return session_.playing(); }
void SessionPlaybackHost::setPlaying(bool playing) { session_.setPlaying(playing); }
void SessionPlaybackHost::setPlaybackNotice(const QString& notice) { session_.setPlaybackNotice(notice); }
void SessionPlaybackHost::setStatus(const QString& status) { session_.setStatus(status); }
bool SessionPlaybackHost::busy() const { return session_.busy(); }
std::optional<Placement> SessionPlaybackHost::placement() const { return session_.placement(); }
void SessionPlaybackHost::setPlacement(const std::optional<Placement>& placement) { session_.setPlacement(placement); }
void SessionPlaybackHost::clearPlacementSelection() { session_.setPlacementSelection(std::nullopt); }
void SessionPlaybackHost::setCropDraft(const SourceCrop& crop) { CropFacet(session_).setCropDraft(crop); }
void SessionPlaybackHost::setCropPresetFree() { CropFacet(session_).setCropPreset(CropPreset::free); }
// The camera's part keeps what the player finds out once it is made; before,
// the movie shows no camera.
bool SessionPlaybackHost::cameraAvailable() const { return SessionFacet(session_).cameraFootage(); }
CameraOutputs* SessionPlaybackHost::cameraOutputs() { return session_.partAs<CameraOutputs>(); }
// The audio's part keeps them once it is made; before, the preview plays
// every track with its edits and drops its render progress.
std::optional<double> SessionPlaybackHost::audioRenderProgress() const
{
    const PreviewAudioControls* audio = session_.partAs<PreviewAudioControls>();
    return audio ? audio->renderProgress() : std::nullopt;
}
void SessionPlaybackHost::setAudioRenderProgress(std::optional<double> progress)
{
    if (PreviewAudioControls* audio = session_.partAs<PreviewAudioControls>())
        audio->showRenderProgress(progress);
}
bool SessionPlaybackHost::audioBypass() const
{
    const PreviewAudioControls* audio = session_.partAs<PreviewAudioControls>();
    return audio && audio->bypassesEdits();
}
std::optional<QString> SessionPlaybackHost::audioSolo() const
{
    const PreviewAudioControls* audio = session_.partAs<PreviewAudioControls>();
    return audio ? audio->soloTrack() : std::nullopt;
}
int SessionPlaybackHost::audioTrackCount() const { return session_.audioTrackCount(); }
bool SessionPlaybackHost::exportAspectActive() const { return session_.previewedAspect().has_value(); }

bool SessionPlaybackHost::effectGestureActive() const { return session_.effectGestureActive(); }

std::optional<QSize> SessionPlaybackHost::previewPixels() const
{
    const std::optional<QSizeF>& pixels = session_.previewPixels();
    return pixels ? std::optional(pixels->toSize()) : std::nullopt;
}

void SessionPlaybackHost::setPreviewPixels(std::optional<QSize> size)
{
    session_.setPreviewPixels(size ? std::optional(QSizeF(*size)) : std::nullopt);
}

double SessionPlaybackHost::effectiveOutPoint() const { return session_.effectiveOutPoint(); }
double SessionPlaybackHost::minimumSpan() const { return session_.minimumSpan(); }

// The audio analysis's part keeps the overview; before it is made there is
// none, so no range is a silence.
bool SessionPlaybackHost::isSilence(double start, double end) const
{
    const PreviewSilences* silences = session_.partAs<PreviewSilences>();
    return silences && silences->isSilence(start, end);
}

} // namespace vido
