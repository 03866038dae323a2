#include "composition/EditorError.h"
#include "input/RecordingShortcut.h"
#include "recording/CaptureErrors.h"
#include "recording/DesktopCover.h"
#include "recording/LiveDrawing.h"
#include "recording/MicrophoneMeter.h"
#include "recording/RecorderHosts.h"
#include "recording/RecordingHUD.h"
#include "recording/RecorderTeleprompter.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

namespace vido {

namespace {
const QString keepEarlierSegments = QStringLiteral(" Du kannst die bisherigen Abschnitte mit Stopp speichern.");
const QString partialFileLeft = QStringLiteral(" Eine Teildatei liegt im Aufnahmeordner.");
}

QCoro::Task<std::unique_ptr<SegmentInputRecorder>> Recorder::prepareInputRecorder(const StreamConfiguration& configuration)
{
    if (!services_.inputRecorders || !(captureZoomClicks_ || recordsPointer_ || recordsKeyboard() || recordSteps_))
        co_return std::unique_ptr<SegmentInputRecorder>();
    const auto geometry = inputGeometry(*captureFilter_, configuration.size);
    if (!geometry)
        co_return std::unique_ptr<SegmentInputRecorder>();
    InputRecorder::Config config;
    config.geometry = *geometry;
    config.trackPointer = recordsPointer_ || captureZoomClicks_;
    const bool keyboardAllowed = recordsKeyboard() && hasKeyboardAccess_ && hadKeyboardAccessAtLaunch_;
    config.keyboardPermitted = keyboardAllowed;
    config.keyboardMode = keyboardAllowed ? keyboardMode_ : KeyboardRecordingMode::off;
    config.teleprompter = services_.teleprompter && services_.teleprompter->activeTake();
    config.blockedBundles = blockedBundleIdentifiers();
    config.recordsSteps = recordSteps_;
    config.stepTypedText = recordStepText_;
    config.cursorImages = recordsPointer_;
    // Posted to the application, not to the recorder: the input thread may
    // reach it while the main thread deletes it.
    config.secureWarning = [self = QPointer<Recorder>(this), segment = segmentFile_](std::optional<int32_t> pid) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [self, segment, pid] { if (self) self->reportSecureInput(pid, segment); },
            Qt::QueuedConnection);
    };
    std::unique_ptr<SegmentInputRecorder> recorder = services_.inputRecorders(std::move(config));
    if (!recorder)
        co_return recorder;
    // Named before it is tested: GCC 12 may resume a coroutine at a wrong
    // address after a co_await that is a condition.
    const bool prepared = co_await recorder->prepare();
    if (prepared)
        co_return recorder;
    co_return std::unique_ptr<SegmentInputRecorder>();
}

QCoro::Task<> Recorder::startSegment()
{
    if (!pendingFile_)
        throw EditorError(EditorError::Kind::noVideo);
    const QString package = QFileInfo(*pendingFile_).path();
    const Uuid id = Uuid::create();
    const QString token = id.toString();
    if (recovery_) {
        TakeRecovery record = *recovery_;
        record.entries.append(TakeRecovery::Entry{id, {}, {}, std::nullopt, std::nullopt});
        record.write(package, services_.fs);
        recovery_ = std::move(record);
    }
    const QString extension = usbSource_ ? QStringLiteral("mov") : QStringLiteral("mp4");
    segmentFile_ = package + QStringLiteral("/.part-") + token + u'.' + extension;
    cameraSegment_ = webcam_ ? std::optional<QString>(package + QStringLiteral("/camera-") + token + QStringLiteral(".mov"))
                             : std::nullopt;
    screenUptime_.reset();
    cameraUptime_.reset();
    interruptedMessage_.reset();
    if (usbSource_) // USB screens wait for the camera subsystem
        throw EditorError(EditorError::Kind::noVideo);
    if (!captureFilter_)
        throw EditorError(EditorError::Kind::noVideo);

    StreamConfiguration configuration = takeConfiguration_.value_or(makeStreamConfiguration(*captureFilter_));
    inputRecorder_ = co_await prepareInputRecorder(configuration);
    if (!inputRecorder_ && recordsPointer_) {
        if (!segments_.isEmpty())
            throw InputAccessError();
        recordsPointer_ = false;
    }
    if (recordsPointer_ && inputRecorder_) {
        configuration.showsCursor = false;
        configuration.showMouseClicks = false;
    }
    if (webcam_ && services_.webcams) {
        webcamCapture_ = services_.webcams();
        webcamCapture_->observeStart([self = QPointer<Recorder>(this), token](double uptime) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, token, uptime] {
                    if (!self || !self->segmentFile_ || !self->segmentFile_->contains(token))
                        return;
                    self->cameraUptime_ = uptime;
                    self->recordCameraOffset();
                },
                Qt::QueuedConnection);
        });
        co_await webcamCapture_->prepare(webcamID_, false, true);
    } else if (webcam_) {
        cameraSegment_.reset();
    }
    if (!takeConfiguration_)
        apply(recordingCodec_, configuration, services_.capture);

    std::shared_ptr<MicrophoneMeter> meter;
    if (configuration.capturesMicrophone) {
        // The level handler knows its meter, so a late report of an earlier
        // segment is told apart.
        auto identity = std::make_shared<const MicrophoneMeter*>(nullptr);
        meter = std::make_shared<MicrophoneMeter>([self = QPointer<Recorder>(this), identity](double level) {
            if (Recorder* recorder = self.data())
                QMetaObject::invokeMethod(
                    recorder, [self, identity, level] { if (self) self->updateMicrophoneLevel(level, *identity); },
                    Qt::QueuedConnection);
        });
        *identity = meter.get();
    }
    auto capture = std::make_unique<SegmentCapture>();
    capture->bridge = std::make_unique<CaptureEventBridge>(this, *outputEvents_, meter);
    capture->stream = services_.capture.startStream(*captureFilter_, configuration, *segmentFile_, *capture->bridge);
    capture->bridge->setStream(capture->stream.get());
    meter_ = std::move(meter);
    pendingSize_ = configuration.size;
    takeConfiguration_ = configuration;
    capture_ = std::move(capture);
}

void Recorder::recordCameraOffset()
{
    if (!recovery_ || recovery_->entries.isEmpty() || !cameraUptime_ || !screenUptime_ || !segmentFile_
        || !segmentFile_->contains(recovery_->entries.last().token.toString()))
        return;
    TakeRecovery record = *recovery_;
    record.entries.last().cameraOffset = *cameraUptime_ - *screenUptime_;
    try {
        record.write(QFileInfo(*segmentFile_).path(), services_.fs);
        recovery_ = std::move(record);
    } catch (const Error&) {
        // The offset still reaches the record when the segment completes.
    }
}

void Recorder::releaseCapture()
{
    if (capture_)
        droppedFrames_ += capture_->stream->droppedFrames();
    capture_.reset();
}

QCoro::Task<> Recorder::endSegment(RecorderPhase next)
{
    if (phase_ != RecorderPhase::recording)
        co_return;
    setPhase(next);
    switchLiveDrawingOff();
    setSegmentStoppedAt(QDateTime::currentDateTimeUtc());
    setMicrophoneLevel(0);
    setStatus(next == RecorderPhase::pausing ? QStringLiteral("Aufnahme wird pausiert …")
                                             : QStringLiteral("Aufnahme wird gespeichert …"));
    if (capture_) {
        // The stream writes its last frame and trailer, then reports the finish.
        capture_->stream->stop();
        if (webcamCapture_)
            webcamCapture_->stopRecording();
    }
}

QCoro::Task<> Recorder::completeSegment(QString screen, bool pausedAfterwards, QList<RecordedClick> clicks,
                                        QList<PointerSample> pointer, std::optional<InputRecording> input)
{
    std::optional<double> cameraStart;
    if (webcamCapture_) {
        std::unique_ptr<WebcamCapture> camera = std::move(webcamCapture_);
        camera->stopRecording();
        cameraStart = co_await camera->finish();
    }
    std::optional<MediaTime> duration;
    QString failure;
    try {
        duration = TakeRecovery::playableDuration(screen, services_.prober);
    } catch (const Error& error) {
        failure = error.message();
    }
    if (!duration) {
        co_await failSegment(QStringLiteral("Abschnitt konnte nicht gelesen werden. ") + failure);
        co_return;
    }
    const bool hasCamera = cameraStart && screenUptime_;
    const double offset = cameraStart.value_or(0) - screenUptime_.value_or(0);
    segments_.append(TakeSegment{screen, *duration, clicks, pointer,
                                 hasCamera ? cameraSegment_ : std::nullopt, hasCamera ? offset : 0, input});
    if (recovery_) {
        recovery_ = recovery_->updatingLastEntry(clicks, pointer, hasCamera ? std::optional<double>(offset) : std::nullopt, input);
        try {
            recovery_->write(QFileInfo(screen).path(), services_.fs);
        } catch (const Error&) {
            // The segment stays in memory and is saved with the take.
        }
    }
    setCompletedDuration(completedDuration_ + duration->seconds());
    setStartedAt(std::nullopt);
    segmentFile_.reset();
    cameraSegment_.reset();
    if (pausedAfterwards) {
        setPhase(RecorderPhase::paused);
        setStatus(QStringLiteral("Aufnahme pausiert."));
        co_return;
    }
    co_await finishTake();
}

QCoro::Task<> Recorder::failSegment(QString text)
{
    switchLiveDrawingOff();
    takeSaveFailed_ = true;
    if (inputRecorder_) {
        inputRecorder_->stop({});
        inputRecorder_.reset();
    }
    meter_.reset();
    setMicrophoneLevel(0);
    std::unique_ptr<SegmentCapture> capture = std::move(capture_);
    setPhase(RecorderPhase::saving);
    setStatus(text);
    capture.reset(); // stops the stream and waits for its file
    if (webcamCapture_) {
        std::unique_ptr<WebcamCapture> camera = std::move(webcamCapture_);
        co_await camera->finish();
    }
    if (!segments_.isEmpty()) {
        segmentFile_.reset();
        cameraSegment_.reset();
        setStartedAt(std::nullopt);
        if (interruptedMessage_) {
            co_await finishTake();
            co_return;
        }
        setStatus(status_ + keepEarlierSegments);
        setPhase(RecorderPhase::paused);
        co_return;
    }
    FileSystem::Kind kind = FileSystem::Kind::Missing;
    if (segmentFile_ && services_.fs.kind(*segmentFile_, kind) == 0 && kind != FileSystem::Kind::Missing) {
        setStatus(status_ + partialFileLeft);
    } else if (pendingFile_) {
        // Nothing was recorded: no empty package stays behind.
        const QString package = QFileInfo(*pendingFile_).path();
        QStringList names;
        if (services_.fs.list(package, names) == 0) {
            if (names == QStringList{TakeRecovery::fileName}) {
                try {
                    TakeRecovery::remove(package, services_.fs);
                    names.clear();
                } catch (const Error&) {
                }
            }
            if (names.isEmpty())
                services_.fs.rmdir(package);
        }
    }
    resetToReady();
}

QCoro::Task<> Recorder::abortTake(QString message)
{
    co_await failSegment(std::move(message));
}

void Recorder::switchLiveDrawingOff()
{
    if (services_.liveDrawing)
        services_.liveDrawing->close();
    if (services_.shortcuts) {
        services_.shortcuts->updateDrawingHotKey(false);
        services_.shortcuts->drawingAction = nullptr;
    }
}

void Recorder::resetToReady()
{
    if (services_.hud)
        services_.hud->hide();
    switchLiveDrawingOff();
    liveAnnotations_.clear();
    setSecureInputWarning(std::nullopt);
    if (services_.desktopCover)
        services_.desktopCover->hide();
    releaseCapture();
    pendingFile_.reset();
    recovery_.reset();
    segmentFile_.reset();
    cameraSegment_.reset();
    segments_.clear();
    setCompletedDuration(0);
    setSegmentStoppedAt(std::nullopt);
    setMicrophoneLevel(0);
    meter_.reset();
    captureFilter_.reset();
    canShowHUD_ = false;
    pendingSize_.reset();
    if (inputRecorder_) {
        inputRecorder_->stop({});
        inputRecorder_.reset();
    }
    recordsPointer_ = false;
    webcamCapture_.reset();
    screenUptime_.reset();
    setStartedAt(std::nullopt);
    interruptedMessage_.reset();
    shouldLevelAudio_ = false;
    takeConfiguration_.reset();
    droppedFrames_ = 0;
    setPhase(RecorderPhase::ready);
}

void Recorder::reportSecureInput(std::optional<int32_t> processID, const std::optional<QString>& segment)
{
    if (segmentFile_ != segment)
        return;
    if (!processID) {
        setSecureInputWarning(std::nullopt);
        return;
    }
    QFile comm(QStringLiteral("/proc/%1/comm").arg(*processID));
    QString name = comm.open(QIODevice::ReadOnly) ? QString::fromUtf8(comm.readAll()).trimmed() : QString();
    if (name.isEmpty())
        name = QStringLiteral("Unbekannte App");
    setSecureInputWarning(QStringLiteral("Secure Input aktiv in ") + name);
}

void Recorder::updateMicrophoneLevel(double level, const MicrophoneMeter* meter)
{
    if (!meter || meter_.get() != meter || phase_ != RecorderPhase::recording)
        return;
    setMicrophoneLevel(std::max(level, 0.66 * microphoneLevel_));
}

// The capture reports' view of the recorder.

const CaptureStream* Recorder::OutputHost::currentStream() const
{
    return r_.capture_ ? r_.capture_->stream.get() : nullptr;
}

void Recorder::OutputHost::startCameraRecording()
{
    if (r_.cameraSegment_ && r_.webcamCapture_)
        r_.webcamCapture_->startRecording(*r_.cameraSegment_);
}

void Recorder::OutputHost::markSegmentStarted()
{
    r_.setStartedAt(QDateTime::currentDateTimeUtc());
    r_.setSegmentStoppedAt(std::nullopt);
}

void Recorder::OutputHost::showHeadsUpDisplay()
{
    if (r_.services_.hud)
        r_.services_.hud->show(r_);
    RecordingShortcut* shortcuts = r_.services_.shortcuts;
    if (!shortcuts || !r_.services_.liveDrawing)
        return;
    shortcuts->drawingAction = [self = QPointer<Recorder>(&r_)] {
        if (self && self->services_.liveDrawing)
            self->services_.liveDrawing->start();
    };
    shortcuts->updateDrawingHotKey(true);
}

bool Recorder::OutputHost::startInputRecorder(uint64_t originNanoseconds)
{
    if (!r_.inputRecorder_)
        return false;
    r_.inputRecorder_->start(originNanoseconds);
    return true;
}

CaptureOutputHost::InputWishes Recorder::OutputHost::inputWishes() const
{
    return {r_.captureZoomClicks_, r_.editablePointer_, r_.recordsKeyboard(), r_.recordSteps_, r_.hasKeyboardAccess_,
            r_.keyboardAccessNeedsRestart()};
}

bool Recorder::OutputHost::releaseStream()
{
    const bool hadStream = r_.capture_ != nullptr;
    r_.releaseCapture();
    r_.meter_.reset();
    r_.setMicrophoneLevel(0);
    return hadStream;
}

QCoro::Task<std::optional<std::optional<InputRecording>>> Recorder::OutputHost::finishInputRecorder()
{
    std::unique_ptr<SegmentInputRecorder> recorder = std::move(r_.inputRecorder_);
    if (!recorder)
        co_return std::nullopt;
    co_await recorder->drainStepSampling();
    InputDiagnostics& diagnostics = r_.inputDiagnostics_;
    InputRecording recording = recorder->stop([&diagnostics](const InputDiagnostics& d) { diagnostics.merge(d); });
    co_return std::optional<InputRecording>(std::move(recording));
}

void Recorder::OutputHost::setInputNotes(std::optional<QString> secureInputWarning, std::optional<QString> inputSummary)
{
    r_.setSecureInputWarning(secureInputWarning);
    r_.setInputSummary(inputSummary);
}

void Recorder::OutputHost::completeSegment(bool pausedAfterwards, QList<RecordedClick> clicks, QList<PointerSample> pointer,
                                           std::optional<InputRecording> input)
{
    if (r_.segmentFile_)
        r_.completeSegment(*r_.segmentFile_, pausedAfterwards, std::move(clicks), std::move(pointer), std::move(input));
}

} // namespace vido
