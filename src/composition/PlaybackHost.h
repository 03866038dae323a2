#pragma once

#include "composition/playback/types/Placement.h"
#include "export/types/VideoExportSettings.h"
#include "model/EditingProject.h"
#include "render/types/SourceCrop.h"

#include <QSize>
#include <QString>
#include <memory>
#include <optional>

namespace vido {

class CameraOutputs;

// The editor session as the preview player sees it: the state it reads and
// writes. Main thread only; the session outlives its playback.
class PlaybackHost {
public:
    virtual ~PlaybackHost() = default;

    // The open project (a copy), and as the preview shows it: the active
    // export aspect's variant with what the stage holds up for editing.
    virtual EditingProject project() const = 0;
    virtual EditingProject variantProject() const = 0;
    virtual VideoExportSettings variantExportSettings() const = 0;
    // The open movie or package; none when nothing is open.
    virtual std::optional<QString> url() const = 0;
    // Length of the source recording, seconds.
    virtual double duration() const = 0;

    // The playhead in source seconds.
    virtual double position() const = 0;
    virtual void setPosition(double seconds) = 0;
    virtual bool playing() const = 0;
    virtual void setPlaying(bool playing) = 0;
    // A playback problem; an empty text clears it.
    virtual void setPlaybackNotice(const QString& notice) = 0;
    // The status line.
    virtual void setStatus(const QString& status) = 0;
    // A blocking operation runs: play, shuttle, range previews and clearing
    // the mask cache refuse.
    virtual bool busy() const = 0;

    // Stage placement.
    virtual std::optional<Placement> placement() const = 0;
    virtual void setPlacement(const std::optional<Placement>& placement) = 0;
    virtual void clearPlacementSelection() = 0;
    virtual void setCropDraft(const SourceCrop& crop) = 0;
    // The crop preset becomes free.
    virtual void setCropPresetFree() = 0;

    // The open recording has camera footage for the project's camera.
    virtual bool cameraAvailable() const = 0;
    // Where the camera's mask progress and timeline go; none while nothing
    // shows them, and then they are dropped.
    virtual CameraOutputs* cameraOutputs() = 0;
    // 0 … 0.99 while preview audio renders, none otherwise.
    virtual std::optional<double> audioRenderProgress() const = 0;
    virtual void setAudioRenderProgress(std::optional<double> progress) = 0;

    virtual bool audioBypass() const = 0;
    virtual std::optional<QString> audioSolo() const = 0;
    virtual int audioTrackCount() const = 0;
    // An export aspect is previewed on the stage.
    virtual bool exportAspectActive() const = 0;
    // A drag or slider is changing the project continuously.
    virtual bool effectGestureActive() const = 0;

    // The render size of the preview item's composition; none without one.
    virtual std::optional<QSize> previewPixels() const = 0;
    virtual void setPreviewPixels(std::optional<QSize> size) = 0;

    // End of the kept range (out point or duration, never beyond it).
    virtual double effectiveOutPoint() const = 0;
    // min(duration, 1/30 s).
    virtual double minimumSpan() const = 0;
    // The span is one of the silent spans inside the kept range.
    virtual bool isSilence(double start, double end) const = 0;
};

} // namespace vido
