#pragma once

#include "composition/PlaybackHost.h"

namespace vido {

class EditorSession;

// The editor session as its preview player sees it. A separate object,
// because the player's view of a few rows (the project by value, the
// preview size in whole pixels) differs from the store's.
class SessionPlaybackHost final : public PlaybackHost {
public:
    explicit SessionPlaybackHost(EditorSession& session)
        : session_(session)
    {
    }

    EditingProject project() const override;
    EditingProject variantProject() const override;
    VideoExportSettings variantExportSettings() const override;
    std::optional<QString> url() const override;
    double duration() const override;
    double position() const override;
    void setPosition(double seconds) override;
    bool playing() const override;
    void setPlaying(bool playing) override;
    void setPlaybackNotice(const QString& notice) override;
    void setStatus(const QString& status) override;
    bool busy() const override;
    std::optional<Placement> placement() const override;
    void setPlacement(const std::optional<Placement>& placement) override;
    void clearPlacementSelection() override;
    void setCropDraft(const SourceCrop& crop) override;
    void setCropPresetFree() override;
    bool cameraAvailable() const override;
    CameraOutputs* cameraOutputs() override;
    std::optional<double> audioRenderProgress() const override;
    void setAudioRenderProgress(std::optional<double> progress) override;
    bool audioBypass() const override;
    std::optional<QString> audioSolo() const override;
    int audioTrackCount() const override;
    bool exportAspectActive() const override;
    bool effectGestureActive() const override;
    std::optional<QSize> previewPixels() const override;
    void setPreviewPixels(std::optional<QSize> size) override;
    double effectiveOutPoint() const override;
    double minimumSpan() const override;
    bool isSilence(double start, double end) const override;

private:
    EditorSession& session_;
};

} // namespace vido
