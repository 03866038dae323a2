#pragma once

#ifndef Q_MOC_RUN // moc cannot read the C++20 library headers behind these
#include "composition/CameraMattes.h"
#include "composition/EditedAudio.h"
#include "composition/MediaServices.h"
#include "composition/PlaybackHost.h"
#include "composition/PreviewFrameMetrics.h"
#include "composition/SessionPlayback.h"
#include "composition/playback/PreviewPlayer.h"
#include "composition/playback/TaskHandle.h"
#include "render/timing/CursorTiming.h"
#endif

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace vido {

namespace media {
class MediaProber;
}
namespace CursorAudio {
class File;
}

// The editor's preview: decides which item the one player shows (the
// source timeline as it is, or the rendered kept range after edits that
// need it), keeps the session's playhead, and runs the transport, stage
// placements and the camera person mask. Main thread only.
class EditorPlayback : public QObject, public SessionPlayback {
    Q_OBJECT
public:
    // Debounce sleeps; tests pass their own clock.
    using Sleep = std::function<QCoro::Task<>(std::chrono::milliseconds)>;

    // The real player, the real clock; `media`: the later subsystems the
    // preview plays through.
    explicit EditorPlayback(PlaybackHost& session, MediaServices media = {});
    EditorPlayback(PlaybackHost& session, std::unique_ptr<PreviewPlayer> player, Sleep sleep,
                   MediaServices media = {});
    ~EditorPlayback() override;

    PreviewPlayer& player() override { return *player_; }
    void setTransitions(const QList<EditingProject::TempoTransition>& transitions) override;

    QCoro::Task<Prepared> prepare(QString movie, EditingProject project,
                                  std::optional<media::MediaInfo> probed) override;
    void apply(const Prepared& prepared, const std::optional<QString>& musicFilename) override;
    void installItem(std::shared_ptr<PlayerItem> item);
    void updatePreviewPixels(const std::shared_ptr<const VideoComposition>& composition);

    void scheduleRefresh(bool audioChanged) override;

    void togglePlayback(bool waitForRefresh) override;
    void pause() override;
    void seek(double seconds) override;
    void startTimeObserver() override;
    void stopTimeObserver() override;
    void shuttle(float direction) override;
    void step(int frames) override;
    void previewRange(double start, double end) override;
    void previewSilence(double start, double end) override;
    void previewFinding(double start, double end) override;
    void stopRangePreview() override;

    void beginPlacement(const Placement& placement) override;
    void endPlacement() override;
    void prepareCameraMask();
    QCoro::Task<> clearCameraMaskCache() override;

    // Read by the stage, the canvas, the reel preview and the zoom overlay.
    std::shared_ptr<const CameraFrameInstruction> firstInstruction() const;
    std::optional<QSize> renderSize() const;
    double frameDuration() const;
    // Set while a rendered item is current: its output timing.
    const std::optional<CursorTiming>& previewTiming() const { return previewTiming_; }
    const std::optional<QString>& previewMusicFilename() const { return previewMusicFilename_; }
    std::optional<double> silencePreviewEnd() const { return silencePreviewEnd_; }
    bool isShuttling() const { return isShuttling_; }
    const TaskHandle& previewTask() const { return previewTask_; }

private:
    struct Snapshot {
        std::shared_ptr<PlayerItem> item;
        bool rendered = false;
        bool audioChanged = false;
        std::optional<QString> url;
        EditingProject project;
        MediaAsset asset;
        MediaTimeRange range;
        VideoExportSettings settings;
        bool rebuildItem = false;
    };

    void itemStatusChanged(PlayerItem* item);
    void itemDidPlayToEnd(PlayerItem* item);
    void handleTimeTick(double t);
    void parkAtRangeEnd();
    QCoro::Task<> resume(bool waitForRefresh, double start, const std::stop_token& stop);
    // The item time of a source time.
    double itemTime(double seconds) const;
    // Whether the rendered item of `timing` shows the source moment, within a frame.
    bool shows(const CursorTiming& timing, double seconds) const;
    // The source item at a moment the rendered one leaves out; the rendered
    // item waits aside until the playhead is back in its range or plays.
    void showSource();
    void restoreRendered();
    // The item a refresh works on and replaces: the rendered one, also
    // while the source is shown beside it, so switching never drops a refresh.
    std::shared_ptr<PlayerItem> refreshedItem() const;
    void startRangePreview(double position, double end, bool seekFirst);

    // What the rendered item on show was built from.
    struct RenderedFrom {
        std::weak_ptr<PlayerItem> item;
        std::optional<QString> url;
        EditingProject project;
        MediaTimeRange range;
        VideoExportSettings settings;
        std::optional<QString> solo;
        bool bypass = false;
        std::shared_ptr<const CameraMaskCache> mask;
    };

    // Whether the preview of `project` is the rendered kept range rather than the source as it is.
    bool rendersPreview(const EditingProject& project) const;
    void startRefresh(bool audioChanged, bool followsLive);
    Snapshot takeSnapshot(bool audioChanged) const;
    // `live`: a gesture's refresh, started without the debounce. True when
    // it gave the item on show a new composition.
    QCoro::Task<bool> refresh(const Snapshot& snapshot, bool live, const std::stop_token& stop);
    // The rendered item on show differs from the snapshot in its annotations alone.
    bool annotationsOnly(const Snapshot& snapshot) const;
    QCoro::Task<bool> redrawAnnotations(const Snapshot& snapshot, const std::stop_token& stop);
    void liveRefreshDone(bool redrawn);
    void liveRefreshEnded();
    QCoro::Task<> rebuildPlain(const Snapshot& snapshot, const std::stop_token& stop);
    QCoro::Task<> rebuildRendered(const Snapshot& snapshot, const std::shared_ptr<PlayerItem>& replacing,
                                  bool quick, const std::stop_token& stop);
    Progress reportRenderProgress(const std::optional<QString>& url, const EditingProject& project, bool bypass);
    void refreshFailed(const QString& reason);

    // The audio engine's mix; none without it (the sound as recorded).
    static std::shared_ptr<const AudioMixProcessor> makeAudioMix(const MediaServices& services,
                                                                 const MediaAsset& asset,
                                                                 const AudioMixRequest& request);
    std::optional<CameraMaskRequest> maskRequest() const;
    // Dropped while nothing shows the camera's outputs.
    void setMaskProgress(std::optional<double> progress);
    QString maskKey(const CameraMaskRequest& request) const;

    std::unique_ptr<PreviewPlayer> player_;
    std::shared_ptr<PreviewFrameMetrics> metrics_;
    PlaybackHost& session_;
    Sleep sleep_;
    std::shared_ptr<const media::MediaProber> prober_;
    MediaServices media_;
    std::optional<MediaAsset> asset_;
    QList<EditingProject::TempoTransition> transitions_;
    TaskHandle maskTask_;
    std::optional<QString> maskRequestKey_;
    std::optional<QString> clearedMaskKey_;
    std::shared_ptr<const CameraMaskCache> readyMask_;
    std::optional<QString> previewMusicFilename_;
    std::optional<int> previewMusicID_;
    std::optional<CursorTiming> previewTiming_;
    struct Aside {
        std::shared_ptr<PlayerItem> item;
        CursorTiming timing;
    };
    std::optional<Aside> renderedAside_;
    std::shared_ptr<const CursorAudio::File> previewClickFile_;
    std::optional<int> observer_;
    QMetaObject::Connection itemObserver_;
    QMetaObject::Connection endObserver_;
    TaskHandle resumeTask_;
    TaskHandle previewTask_;
    std::optional<RenderedFrom> renderedFrom_;
    // While a gesture's refresh runs, and until its frame shows, later
    // requests wait for it (the latest wins): what they asked for,
    // audioChanged or'ed.
    bool liveRefresh_ = false;
    std::optional<bool> waitingRefresh_;
    QMetaObject::Connection liveFrameShown_;
    QElapsedTimer liveStarted_;
    std::shared_ptr<const VideoComposition> compositionBeforePlacement_;
    bool skippingCut_ = false;
    std::optional<double> silencePreviewEnd_;
    bool isShuttling_ = false;
};

} // namespace vido
