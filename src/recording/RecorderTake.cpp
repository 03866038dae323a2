#include "model/ProjectPackage.h"
#include "platform/fs/FileSystemError.h"
#include "platform/fs/FileWriting.h"
#include "recording/CaptureErrors.h"
#include "recording/DesktopCover.h"
#include "recording/Recorder.h"
#include "recording/RecorderPermissions.h"
#include "recording/RecordingSettings.h"
#include "recording/TakeCaptureFilter.h"
#include "recording/RecorderTeleprompter.h"

#include <QDateTime>

namespace vido {

namespace {

const QString startFailed = QStringLiteral("Aufnahme konnte nicht gestartet werden. ");

// "BRISKTALLOW-2025-03-07T14-05-09.123-0F3A9C2E.btlive": the UTC moment of
// creation with milliseconds, then 8 hexadecimal digits of a fresh UUID.
QString packageName(const QDateTime& now)
{
    QString stamp = now.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    stamp.replace(u':', u'-');
    return QStringLiteral("BRISKTALLOW-") + stamp + u'-' + Uuid::create().toString().left(8) + QStringLiteral(".btlive");
}

InputRecorderGeometry::Filter geometryFilter(const CaptureFilter& filter)
{
    InputRecorderGeometry::Filter result;
    if (filter.style == CaptureFilter::Style::window) {
        result.style = InputRecorderGeometry::Filter::Style::window;
        std::optional<int32_t> owner;
        if (filter.window.pid > 0)
            owner = int32_t(filter.window.pid);
        result.window = InputRecorderGeometry::Filter::Window{filter.window.id, owner, QRectF(filter.window.frame)};
    } else {
        result.style = InputRecorderGeometry::Filter::Style::display;
        result.displayBounds = QRectF(filter.display.frame);
    }
    return result;
}

} // namespace

std::optional<InputRecorderGeometry> Recorder::inputGeometry(const CaptureFilter& filter, QSize size) const
{
    std::optional<QRectF> region;
    if (const auto rect = sourceRect(filter))
        region = QRectF(*rect);
    return InputRecorderGeometry::make(geometryFilter(filter), region, size.width(), size.height());
}

QCoro::Task<> Recorder::startRecording()
{
    if (phase_ != RecorderPhase::ready || !hasSource())
        co_return;
    const std::optional<CaptureFilter> filter = selectedFilter_;
    inputDiagnostics_ = InputDiagnostics();
    setInputSummary(std::nullopt);
    setSecureInputWarning(std::nullopt);
    setPhase(RecorderPhase::starting);
    setStatus(QStringLiteral("Aufnahme wird vorbereitet …"));

    // Answers are named before they are tested: GCC 12 may resume a coroutine
    // at a wrong address after a co_await that is a condition.
    bool microphoneAllowed = true;
    if (microphone_ && !usbSource_)
        microphoneAllowed = co_await services_.permissions.requestMicrophone();
    if (!microphoneAllowed) {
        setPhase(RecorderPhase::ready);
        setStatus(QStringLiteral("Erlaube den Mikrofonzugriff in den Systemeinstellungen des Desktops oder deaktiviere das Mikrofon."));
        co_return;
    }
    bool cameraAllowed = true;
    if (webcam_ || usbSource_)
        cameraAllowed = co_await services_.permissions.requestCamera();
    if (!cameraAllowed) {
        setPhase(RecorderPhase::ready);
        setStatus(usbSource_ ? QStringLiteral("Erlaube BRISKTALLOW Vido den Kamerazugriff für die USB-Aufnahme.")
                             : QStringLiteral("Keine Kamera gefunden: kein Videogerät unter /dev/video* lässt sich "
                                              "öffnen. Schließe eine Kamera an oder deaktiviere die Webcam."));
        co_return;
    }
    if (filter)
        refreshInputPermissions();

    if (RecorderTeleprompter* prompter = services_.teleprompter) {
        if (teleprompterEnabled_) {
            prompter->beginTake(scriptDraft_);
            if (filter && filter->style == CaptureFilter::Style::display && prompter->activeTake()
                && !prompter->canExcludeFromCapture(selectedDisplay_.has_value(), services_.permissions.screenCapture())) {
                setPhase(RecorderPhase::ready);
                setStatus(QStringLiteral("Wähle den Bildschirm in der BRISKTALLOW-Quellenauswahl, damit der Teleprompter "
                                         "ausgeschlossen werden kann."));
                co_return;
            }
        } else {
            prompter->hidePanel();
        }
    }

    bool counted = true;
    if (countdownEnabled_)
        counted = co_await runCountdown();
    if (!counted)
        co_return;
    co_await prepareTake(filter);
}

QCoro::Task<bool> Recorder::runCountdown()
{
    const Uuid token = Uuid::create();
    countdownID_ = token;
    setPhase(RecorderPhase::countdown);
    for (int left = 3;; --left) {
        if (countdownID_ != token)
            co_return false;
        setCountdown(left);
        setStatus(QStringLiteral("Aufnahme startet gleich …"));
        co_await services_.sleep(std::chrono::seconds(1));
        if (countdownID_ != token)
            co_return false;
        if (left == 1)
            break;
    }
    countdownID_.reset();
    setCountdown(std::nullopt);
    setPhase(RecorderPhase::starting);
    co_return true;
}

void Recorder::cancelCountdown()
{
    if (phase_ != RecorderPhase::countdown)
        return;
    countdownID_.reset();
    setCountdown(std::nullopt);
    setPhase(RecorderPhase::ready);
    setStatus(QStringLiteral("Aufnahme abgebrochen. Quelle ausgewählt."));
}

QCoro::Task<> Recorder::prepareTake(std::optional<CaptureFilter> filter)
{
    std::optional<QString> failure;
    try {
        ProjectMetadata::makeFolders(folder_, services_.fs);
        const QString package = folder_ + u'/' + packageName(QDateTime::currentDateTimeUtc());
        throwIfFailed(services_.fs.mkdir(package), "mkdir", package);
        pendingFile_ = ProjectPackage::recordingURLInPackage(package);

        const bool audio = microphone_ || systemAudio_;
        if (filter) {
            TakeCaptureFilter::Inputs inputs;
            inputs.selectedWindow = selectedWindow_;
            inputs.selectedDisplay = selectedDisplay_;
            inputs.hideDesktopIcons = hideDesktopIcons_;
            inputs.teleprompter = services_.teleprompter;
            inputs.speakerNotes = services_.speakerNotes;
            inputs.desktopCover = services_.desktopCover;
            inputs.ownPid = services_.ownPid;
            const TakeCaptureFilter prepared = TakeCaptureFilter::make(*filter, inputs, services_.capture);
            captureFilter_ = prepared.filter;
            canShowHUD_ = prepared.shielded;
            shouldLevelAudio_ = levelAudio_ && audio;
            recordsPointer_ = false;
            if (cursor_ && editablePointer_) {
                const QSize size = makeStreamConfiguration(*filter).size;
                recordsPointer_ = inputGeometry(*filter, size).has_value();
            }
            recovery_ = TakeRecovery{captureZoomClicks_, recordsPointer_, clicks_, std::nullopt, {}};
        } else {
            canShowHUD_ = true;
            shouldLevelAudio_ = levelAudio_ && systemAudio_;
            recovery_ = TakeRecovery{false, recordsPointer_, clicks_,
                                     usbSource_->tablet ? FramingDevice::tablet : FramingDevice::phone, {}};
        }
        co_await startSegment();
    } catch (const Error& error) {
        failure = error.message();
    }
    if (failure && phase_ == RecorderPhase::starting)
        co_await abortTake(startFailed + *failure);
}

QCoro::Task<> Recorder::togglePause()
{
    if (phase_ == RecorderPhase::recording) {
        co_await endSegment(RecorderPhase::pausing);
    } else if (phase_ == RecorderPhase::paused) {
        setPhase(RecorderPhase::starting);
        setStatus(QStringLiteral("Aufnahme wird fortgesetzt …"));
        std::optional<QString> failure;
        try {
            co_await startSegment();
        } catch (const Error& error) {
            failure = error.message();
        }
        if (failure)
            co_await failSegment(QStringLiteral("Fortsetzen fehlgeschlagen. ") + *failure);
    }
}

QCoro::Task<> Recorder::stopRecording()
{
    if (phase_ == RecorderPhase::paused)
        co_await finishTake();
    else if (phase_ == RecorderPhase::recording)
        co_await endSegment(RecorderPhase::saving);
}

} // namespace vido
