#pragma once

#include "composition/Composition.h"
#include "composition/playback/types/Placement.h"
#include "model/EditingProject.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace vido {

class PreviewPlayer;
class PlayerItem;

// The preview player as the editor session calls it. Main thread only.
class SessionPlayback {
public:
    // What `prepare` made for an opened movie, installed by `apply`.
    struct Prepared {
        MediaAsset asset; // the source composition, without music
        std::shared_ptr<PlayerItem> item;
        std::optional<int> musicID;          // the music's track in the item's asset
        std::optional<QString> musicWarning; // why the music could not be added
        std::optional<QString> cameraWarning; // why the camera could not be shown
        bool cameraAvailable = false;
    };

    virtual ~SessionPlayback() = default;

    // The one player, which the stage shows.
    virtual PreviewPlayer& player() = 0;
    // The project's tempo transitions, written when the speed sections or
    // the smooth-speed switch change.
    virtual void setTransitions(const QList<EditingProject::TempoTransition>& transitions) = 0;

    // Throws the German error of the source composition or its preview.
    // `probed`: the movie's probe when the caller has made it already.
    virtual QCoro::Task<Prepared> prepare(QString movie, EditingProject project,
                                          std::optional<media::MediaInfo> probed) = 0;
    virtual void apply(const Prepared& prepared, const std::optional<QString>& musicFilename) = 0;
    // After every edit; the preview is rebuilt 0.15 s after the last request.
    virtual void scheduleRefresh(bool audioChanged) = 0;

    virtual void togglePlayback(bool waitForRefresh) = 0;
    virtual void pause() = 0;
    virtual void seek(double seconds) = 0;
    virtual void startTimeObserver() = 0;
    virtual void stopTimeObserver() = 0;
    // +1 or −1.
    virtual void shuttle(float direction) = 0;
    virtual void step(int frames) = 0;
    // Range previews, source seconds.
    virtual void previewRange(double start, double end) = 0;
    virtual void previewSilence(double start, double end) = 0;
    virtual void previewFinding(double start, double end) = 0;
    virtual void stopRangePreview() = 0;

    virtual void beginPlacement(const Placement& placement) = 0;
    virtual void endPlacement() = 0;
    virtual QCoro::Task<> clearCameraMaskCache() = 0;
};

} // namespace vido
