#include "base/Background.h"
#include "platform/media/MediaProber.h"
#include "recording/DesktopCover.h"
#include "recording/Recorder.h"
#include "recording/RecordingHUD.h"
#include "recording/TakeProject.h"
#include "store/ProjectSave.h"

#include <QFileInfo>

namespace vido {

TakeStatus Recorder::checkMovie(const QString& movie, std::optional<int>& audioTracks) const
{
    TakeStatus status;
    try {
        const media::MediaInfo info = services_.prober.probe(movie);
        audioTracks = info.count(media::TrackKind::audio);
        const auto video = info.track(media::TrackKind::video);
        if (!video) {
            status.video = TakeStatus::Video::missing;
        } else if (!video->size.isEmpty()) {
            status.video = TakeStatus::Video::sized;
            status.naturalSize = QSizeF(video->size);
        }
    } catch (const Error&) {
        audioTracks.reset();
    }
    return status;
}

QCoro::Task<> Recorder::finishTake()
{
    if (!pendingFile_) {
        resetToReady();
        co_return;
    }
    setPhase(RecorderPhase::saving);
    if (services_.hud)
        services_.hud->hide();
    if (services_.desktopCover)
        services_.desktopCover->hide();
    setStatus(QStringLiteral("Aufnahme wird gespeichert …"));
    inputDiagnostics_.log();

    const QString movie = *pendingFile_;
    const QList<TakeSegment> segments = segments_;
    const TakeTimeline timeline = TakeAssembly::timeline(segments);
    std::optional<QString> joinFailure;
    try {
        QCoro::Task<> joining = TakeAssembly::join(segments, movie, services_.fs);
        co_await joining;
    } catch (const Error& error) {
        joinFailure = error.message();
    }
    if (joinFailure) {
        takeSaveFailed_ = true;
        setStatus(QStringLiteral("Abschnitte konnten nicht verbunden werden. Die Originalabschnitte liegen im Projekt. ")
                  + *joinFailure);
        if (services_.reveal)
            services_.reveal(QFileInfo(movie).path());
        resetToReady();
        co_return;
    }

    bool raised = false;
    std::optional<QString> levelingError;
    if (shouldLevelAudio_ && services_.levelAudio) {
        setStatus(QStringLiteral("Audiopegel wird angeglichen …"));
        const auto leveling = [level = services_.levelAudio, movie] { return level(movie); };
        try {
            raised = co_await inBackground(leveling);
        } catch (const Error& error) {
            levelingError = error.message();
        }
    }

    std::optional<int> audioTracks;
    TakeStatus status = checkMovie(movie, audioTracks);
    status.interruptedMessage = interruptedMessage_;
    status.soundRaised = raised;
    status.levelingError = levelingError;
    status.pendingSize = pendingSize_;
    status.droppedFrames = droppedFrames_;

    TakeProject::Take take;
    take.timeline = timeline;
    take.captureZoomClicks = captureZoomClicks_;
    take.liveAnnotations = liveAnnotations_;
    take.scriptDraft = scriptDraft_;
    take.microphone = microphone_;
    take.audioTracks = audioTracks;
    take.keyboardMode = keyboardMode_;
    take.usbSource = usbSource_.has_value();
    take.recordsPointer = recordsPointer_;
    take.clicks = clicks_;
    take.language = StepDocument::preferredLanguage();
    EditingProject project = TakeProject::fromTake(take);
    status.cameraMissing = webcam_ && timeline.cameras.isEmpty();
    if (services_.applyDefaultLook)
        services_.applyDefaultLook(project);

    try {
        ProjectMetadata::save(project, movie, services_.fs);
        takeSaveFailed_ = false;
    } catch (const Error&) {
        takeSaveFailed_ = true;
        status.saveFailed = true;
    }
    if (!takeSaveFailed_) {
        const QString package = QFileInfo(movie).path();
        try {
            TakeRecovery::remove(package, services_.fs);
        } catch (const Error&) {
        }
        for (const TakeSegment& segment : segments)
            services_.fs.unlink(segment.screen);
    }
    setLastFile(movie);
    setStatus(status.text());
    const bool saved = !takeSaveFailed_;
    resetToReady();
    // A take whose project could not be stored stays an interrupted take for
    // the library to rebuild, rather than opening as an empty project.
    if (saved && didSaveRecording_)
        didSaveRecording_(movie);
}

} // namespace vido
