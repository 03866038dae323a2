#pragma once

#include "input/InputDiagnostics.h"
#include "input/types/KeyboardRecordingMode.h"
#include "model/EditingProject.h"
#include "teleprompter/types/ProjectScripts.h"
#include "platform/capture/CaptureService.h"
#include "platform/capture/WindowSizer.h"
#include "platform/fs/FileSystem.h"
#include "recording/CaptureOutputEvents.h"
#include "recording/CaptureOverlay.h"
#include "recording/RecordingCodec.h"
#include "recording/RecordingResolution.h"
#include "recording/SegmentInputRecorder.h"
#include "recording/TakeRecovery.h"
#include "recording/TakeSegment.h"
#include "recording/TakeStatus.h"
#include "recording/WebcamCapture.h"
#include "store/LibraryRecorder.h"
#include "store/RecorderPhase.h"

#include <QDateTime>
#include <QImage>
#include <QRectF>
#include <QSet>

#include <memory>

namespace vido {

namespace media {
class MediaProber;
}
class CaptureEventBridge;
class DesktopCover;
class LiveDrawing;
class MicrophoneMeter;
class RecorderDialogs;
class RecorderPermissions;
class RecordingHUD;
class RecordingShortcut;
class WindowSizeDialog;
class SettingsStore;
class SourceSelection;
class SpeakerNotes;
class RecorderTeleprompter;

// An iPhone or iPad screen connected by USB (camera subsystem; until it
// exists none is ever found).
struct UsbScreenSource {
    QString id;
    QString name;
    bool tablet = false;
    friend bool operator==(const UsbScreenSource&, const UsbScreenSource&) = default;
};

// The recording controller: one instance on the main thread holding what
// the windows, the heads-up display, the library and the quit flow need to
// know about recording, and what a running take needs while it lasts.
// Every published property notifies after the new value is stored, also
// when it equals the old one.
class Recorder final : public LibraryRecorder {
    Q_OBJECT
    Q_PROPERTY(vido::RecorderPhase phase READ phase WRITE setPhase NOTIFY phaseChanged)
    Q_PROPERTY(std::optional<int> countdown READ countdown WRITE setCountdown NOTIFY countdownChanged)
    Q_PROPERTY(vido::ProjectScripts scriptDraft READ scriptDraft WRITE setScriptDraft NOTIFY scriptDraftChanged)
    Q_PROPERTY(bool teleprompterEnabled READ teleprompterEnabled WRITE setTeleprompterEnabled NOTIFY teleprompterEnabledChanged)
    Q_PROPERTY(bool countdownEnabled READ countdownEnabled WRITE setCountdownEnabled NOTIFY countdownEnabledChanged)
    Q_PROPERTY(std::optional<vido::CaptureFilter> selectedFilter READ selectedFilter WRITE setSelectedFilter NOTIFY selectedFilterChanged)
    Q_PROPERTY(std::optional<vido::CaptureDisplay> selectedDisplay READ selectedDisplay WRITE setSelectedDisplay NOTIFY selectedDisplayChanged)
    Q_PROPERTY(std::optional<vido::CaptureWindow> selectedWindow READ selectedWindow WRITE setSelectedWindow NOTIFY selectedWindowChanged)
    Q_PROPERTY(bool hideDesktopIcons READ hideDesktopIcons WRITE setHideDesktopIcons NOTIFY hideDesktopIconsChanged)
    Q_PROPERTY(std::optional<vido::UsbScreenSource> usbSource READ usbSource WRITE setUsbSource NOTIFY usbSourceChanged)
    Q_PROPERTY(QList<vido::UsbScreenSource> usbSources READ usbSources WRITE setUsbSources NOTIFY usbSourcesChanged)
    Q_PROPERTY(bool choosingUSB READ choosingUSB WRITE setChoosingUSB NOTIFY choosingUSBChanged)
    Q_PROPERTY(bool scanningUSB READ scanningUSB WRITE setScanningUSB NOTIFY scanningUSBChanged)
    Q_PROPERTY(std::optional<QString> usbMessage READ usbMessage WRITE setUsbMessage NOTIFY usbMessageChanged)
    Q_PROPERTY(vido::RecordingResolution recordingResolution READ recordingResolution WRITE setRecordingResolution NOTIFY recordingResolutionChanged)
    Q_PROPERTY(vido::RecordingCodec recordingCodec READ recordingCodec WRITE setRecordingCodec NOTIFY recordingCodecChanged)
    Q_PROPERTY(int framesPerSecond READ framesPerSecond WRITE setFramesPerSecond NOTIFY framesPerSecondChanged)
    Q_PROPERTY(bool microphone READ microphone WRITE setMicrophone NOTIFY microphoneChanged)
    Q_PROPERTY(bool webcam READ webcam WRITE setWebcam NOTIFY webcamChanged)
    Q_PROPERTY(QString webcamID READ webcamID WRITE setWebcamID NOTIFY webcamIDChanged)
    Q_PROPERTY(QList<vido::CaptureDevice> webcams READ webcams WRITE setWebcams NOTIFY webcamsChanged)
    Q_PROPERTY(bool systemAudio READ systemAudio WRITE setSystemAudio NOTIFY systemAudioChanged)
    Q_PROPERTY(QString microphoneID READ microphoneID WRITE setMicrophoneID NOTIFY microphoneIDChanged)
    Q_PROPERTY(bool levelAudio READ levelAudio WRITE setLevelAudio NOTIFY levelAudioChanged)
    Q_PROPERTY(QList<vido::CaptureDevice> microphones READ microphones WRITE setMicrophones NOTIFY microphonesChanged)
    Q_PROPERTY(std::optional<QImage> preview READ preview WRITE setPreview NOTIFY previewChanged)
    Q_PROPERTY(bool selectingRegion READ selectingRegion WRITE setSelectingRegion NOTIFY selectingRegionChanged)
    Q_PROPERTY(std::optional<QRectF> regionDraft READ regionDraft WRITE setRegionDraft NOTIFY regionDraftChanged)
    Q_PROPERTY(std::optional<QRectF> region READ region WRITE setRegion NOTIFY regionChanged)
    Q_PROPERTY(bool cursor READ cursor WRITE setCursor NOTIFY cursorChanged)
    Q_PROPERTY(bool clicks READ clicks WRITE setClicks NOTIFY clicksChanged)
    Q_PROPERTY(bool captureZoomClicks READ captureZoomClicks WRITE setCaptureZoomClicks NOTIFY captureZoomClicksChanged)
    Q_PROPERTY(bool editablePointer READ editablePointer WRITE setEditablePointer NOTIFY editablePointerChanged)
    Q_PROPERTY(vido::KeyboardRecordingMode keyboardMode READ keyboardMode WRITE setKeyboardMode NOTIFY keyboardModeChanged)
    Q_PROPERTY(bool recordSteps READ recordSteps WRITE setRecordSteps NOTIFY recordStepsChanged)
    Q_PROPERTY(bool recordStepText READ recordStepText WRITE setRecordStepText NOTIFY recordStepTextChanged)
    Q_PROPERTY(QString keyboardBlocklist READ keyboardBlocklist WRITE setKeyboardBlocklist NOTIFY keyboardBlocklistChanged)
    Q_PROPERTY(bool hasKeyboardAccess READ hasKeyboardAccess WRITE setHasKeyboardAccess NOTIFY hasKeyboardAccessChanged)
    Q_PROPERTY(std::optional<QString> secureInputWarning READ secureInputWarning WRITE setSecureInputWarning NOTIFY secureInputWarningChanged)
    Q_PROPERTY(std::optional<QString> inputSummary READ inputSummary WRITE setInputSummary NOTIFY inputSummaryChanged)
    Q_PROPERTY(bool hasKeyboardFocusAccess READ hasKeyboardFocusAccess WRITE setHasKeyboardFocusAccess NOTIFY hasKeyboardFocusAccessChanged)
    Q_PROPERTY(QString status READ status WRITE setStatus NOTIFY statusChanged)
    Q_PROPERTY(std::optional<QString> lastFile READ lastFile NOTIFY lastFileChanged)
    Q_PROPERTY(QString folder READ folder WRITE setFolder NOTIFY folderChanged)
    Q_PROPERTY(std::optional<QDateTime> startedAt READ startedAt WRITE setStartedAt NOTIFY startedAtChanged)
    Q_PROPERTY(double completedDuration READ completedDuration WRITE setCompletedDuration NOTIFY completedDurationChanged)
    Q_PROPERTY(std::optional<QDateTime> segmentStoppedAt READ segmentStoppedAt WRITE setSegmentStoppedAt NOTIFY segmentStoppedAtChanged)
    Q_PROPERTY(double microphoneLevel READ microphoneLevel WRITE setMicrophoneLevel NOTIFY microphoneLevelChanged)

public:
    // What the recorder talks to. The optional ones belong to subsystems that
    // may not exist yet; without them their steps are left out.
    struct Services {
        Services(CaptureService& capture, SettingsStore& settings, RecorderPermissions& permissions, RecorderDialogs& dialogs,
                 const media::MediaProber& prober, FileSystem& fs = FileSystem::real())
            : capture(capture), settings(settings), permissions(permissions), dialogs(dialogs), prober(prober), fs(fs)
        {
        }

        CaptureService& capture;
        SettingsStore& settings;
        RecorderPermissions& permissions;
        RecorderDialogs& dialogs;
        const media::MediaProber& prober;
        FileSystem& fs;
        QString videosFolder; // the user's videos folder
        int64_t ownPid = 0;
        // Waits on a continuous clock: the countdown and the 8-s grace of an
        // interrupted capture.
        CaptureOutputEvents::Sleep sleep;
        SegmentInputRecorderFactory inputRecorders; // none: takes record no input
        WebcamCaptureFactory webcams; // none: takes record no camera
        RecorderTeleprompter* teleprompter = nullptr;
        SpeakerNotes* speakerNotes = nullptr;
        DesktopCover* desktopCover = nullptr;
        LiveDrawing* liveDrawing = nullptr;
        RecordingHUD* hud = nullptr;
        WindowSizer* windowSizer = nullptr; // none: windows keep their size
        WindowSizeDialog* windowSizeDialog = nullptr;
        RecordingShortcut* shortcuts = nullptr;
        std::function<std::unique_ptr<CaptureOverlay>()> overlays; // the own source chooser
        // Raises a quiet take's sound in place: true when it did; throws Error.
        // None: a take's sound stays as recorded.
        std::function<bool(const QString& movie)> levelAudio;
        // The default look for new recordings (look presets); none: no look.
        std::function<void(EditingProject&)> applyDefaultLook;
        // Shows a file selected in the file manager; none: nothing is shown.
        std::function<void(const QString& path)> reveal;
    };

    explicit Recorder(Services services, QObject* parent = nullptr);
    ~Recorder() override;

    // The instance made first in this process.
    static Recorder& shared();

    // Published state, in declaration order.
    RecorderPhase phase() const override { return phase_; }
    void setPhase(RecorderPhase phase);
    std::optional<int> countdown() const { return countdown_; }
    void setCountdown(std::optional<int> countdown);
    const ProjectScripts& scriptDraft() const { return scriptDraft_; }
    void setScriptDraft(const ProjectScripts& scripts) { store(scriptDraft_, scripts, &Recorder::scriptDraftChanged); }
    bool teleprompterEnabled() const { return teleprompterEnabled_; }
    void setTeleprompterEnabled(bool on);
    bool countdownEnabled() const { return countdownEnabled_; }
    void setCountdownEnabled(bool on);
    const std::optional<CaptureFilter>& selectedFilter() const { return selectedFilter_; }
    void setSelectedFilter(const std::optional<CaptureFilter>& filter) { store(selectedFilter_, filter, &Recorder::selectedFilterChanged); }
    const std::optional<CaptureDisplay>& selectedDisplay() const { return selectedDisplay_; }
    void setSelectedDisplay(const std::optional<CaptureDisplay>& display) { store(selectedDisplay_, display, &Recorder::selectedDisplayChanged); }
    const std::optional<CaptureWindow>& selectedWindow() const { return selectedWindow_; }
    void setSelectedWindow(const std::optional<CaptureWindow>& window) { store(selectedWindow_, window, &Recorder::selectedWindowChanged); }
    bool hideDesktopIcons() const { return hideDesktopIcons_; }
    void setHideDesktopIcons(bool on) { store(hideDesktopIcons_, on, &Recorder::hideDesktopIconsChanged); }
    const std::optional<UsbScreenSource>& usbSource() const { return usbSource_; }
    void setUsbSource(const std::optional<UsbScreenSource>& source) { store(usbSource_, source, &Recorder::usbSourceChanged); }
    const QList<UsbScreenSource>& usbSources() const { return usbSources_; }
    void setUsbSources(const QList<UsbScreenSource>& sources) { store(usbSources_, sources, &Recorder::usbSourcesChanged); }
    bool choosingUSB() const { return choosingUSB_; }
    void setChoosingUSB(bool on) { store(choosingUSB_, on, &Recorder::choosingUSBChanged); }
    bool scanningUSB() const { return scanningUSB_; }
    void setScanningUSB(bool on) { store(scanningUSB_, on, &Recorder::scanningUSBChanged); }
    const std::optional<QString>& usbMessage() const { return usbMessage_; }
    void setUsbMessage(const std::optional<QString>& message) { store(usbMessage_, message, &Recorder::usbMessageChanged); }
    RecordingResolution recordingResolution() const { return recordingResolution_; }
    void setRecordingResolution(RecordingResolution resolution);
    RecordingCodec recordingCodec() const { return recordingCodec_; }
    void setRecordingCodec(RecordingCodec codec);
    int framesPerSecond() const { return framesPerSecond_; }
    void setFramesPerSecond(int rate);
    bool microphone() const { return microphone_; }
    void setMicrophone(bool on) { store(microphone_, on, &Recorder::microphoneChanged); }
    bool webcam() const { return webcam_; }
    void setWebcam(bool on) { store(webcam_, on, &Recorder::webcamChanged); }
    const QString& webcamID() const { return webcamID_; }
    void setWebcamID(const QString& id) { store(webcamID_, id, &Recorder::webcamIDChanged); }
    const QList<CaptureDevice>& webcams() const { return webcams_; }
    void setWebcams(const QList<CaptureDevice>& devices) { store(webcams_, devices, &Recorder::webcamsChanged); }
    bool systemAudio() const { return systemAudio_; }
    void setSystemAudio(bool on) { store(systemAudio_, on, &Recorder::systemAudioChanged); }
    const QString& microphoneID() const { return microphoneID_; }
    void setMicrophoneID(const QString& id) { store(microphoneID_, id, &Recorder::microphoneIDChanged); }
    bool levelAudio() const { return levelAudio_; }
    void setLevelAudio(bool on) { store(levelAudio_, on, &Recorder::levelAudioChanged); }
    const QList<CaptureDevice>& microphones() const { return microphones_; }
    void setMicrophones(const QList<CaptureDevice>& devices) { store(microphones_, devices, &Recorder::microphonesChanged); }
    const std::optional<QImage>& preview() const { return preview_; }
    void setPreview(const std::optional<QImage>& image) { store(preview_, image, &Recorder::previewChanged); }
    bool selectingRegion() const { return selectingRegion_; }
    void setSelectingRegion(bool on) { store(selectingRegion_, on, &Recorder::selectingRegionChanged); }
    const std::optional<QRectF>& regionDraft() const { return regionDraft_; }
    void setRegionDraft(const std::optional<QRectF>& rect) { store(regionDraft_, rect, &Recorder::regionDraftChanged); }
    const std::optional<QRectF>& region() const { return region_; }
    void setRegion(const std::optional<QRectF>& rect) { store(region_, rect, &Recorder::regionChanged); }
    bool cursor() const { return cursor_; }
    void setCursor(bool on) { store(cursor_, on, &Recorder::cursorChanged); }
    bool clicks() const { return clicks_; }
    void setClicks(bool on) { store(clicks_, on, &Recorder::clicksChanged); }
    bool captureZoomClicks() const { return captureZoomClicks_; }
    void setCaptureZoomClicks(bool on) { store(captureZoomClicks_, on, &Recorder::captureZoomClicksChanged); }
    bool editablePointer() const { return editablePointer_; }
    void setEditablePointer(bool on) { store(editablePointer_, on, &Recorder::editablePointerChanged); }
    KeyboardRecordingMode keyboardMode() const { return keyboardMode_; }
    void setKeyboardMode(KeyboardRecordingMode mode);
    bool recordSteps() const { return recordSteps_; }
    void setRecordSteps(bool on);
    bool recordStepText() const { return recordStepText_; }
    void setRecordStepText(bool on);
    const QString& keyboardBlocklist() const { return keyboardBlocklist_; }
    void setKeyboardBlocklist(const QString& list);
    bool hasKeyboardAccess() const { return hasKeyboardAccess_; }
    void setHasKeyboardAccess(bool on) { store(hasKeyboardAccess_, on, &Recorder::hasKeyboardAccessChanged); }
    bool hadKeyboardAccessAtLaunch() const { return hadKeyboardAccessAtLaunch_; }
    const std::optional<QString>& secureInputWarning() const { return secureInputWarning_; }
    void setSecureInputWarning(const std::optional<QString>& text) { store(secureInputWarning_, text, &Recorder::secureInputWarningChanged); }
    const std::optional<QString>& inputSummary() const { return inputSummary_; }
    void setInputSummary(const std::optional<QString>& text) { store(inputSummary_, text, &Recorder::inputSummaryChanged); }
    InputDiagnostics& inputDiagnostics() { return inputDiagnostics_; }
    bool hasKeyboardFocusAccess() const { return hasKeyboardFocusAccess_; }
    void setHasKeyboardFocusAccess(bool on) { store(hasKeyboardFocusAccess_, on, &Recorder::hasKeyboardFocusAccessChanged); }
    QString status() const { return status_; }
    void setStatus(const QString& text) { store(status_, text, &Recorder::statusChanged); }
    std::optional<QString> lastFile() const override { return lastFile_; }
    void setLastFile(const QString& movie) override { store(lastFile_, std::optional<QString>(movie), &Recorder::lastFileChanged); }
    QString folder() const override { return folder_; }
    void setFolder(const QString& path) { store(folder_, path, &Recorder::folderChanged); }
    const std::optional<QDateTime>& startedAt() const { return startedAt_; }
    void setStartedAt(const std::optional<QDateTime>& at) { store(startedAt_, at, &Recorder::startedAtChanged); }
    double completedDuration() const { return completedDuration_; }
    void setCompletedDuration(double seconds) { store(completedDuration_, seconds, &Recorder::completedDurationChanged); }
    const std::optional<QDateTime>& segmentStoppedAt() const { return segmentStoppedAt_; }
    void setSegmentStoppedAt(const std::optional<QDateTime>& at) { store(segmentStoppedAt_, at, &Recorder::segmentStoppedAtChanged); }
    double microphoneLevel() const { return microphoneLevel_; }
    void setMicrophoneLevel(double level) { store(microphoneLevel_, level, &Recorder::microphoneLevelChanged); }

    // The running take, read by the capture code and the save of the take.
    bool takeSaveFailed() const { return takeSaveFailed_; }
    const std::optional<QString>& pendingFile() const { return pendingFile_; }
    const std::optional<QString>& segmentFile() const { return segmentFile_; }
    const std::optional<QString>& cameraSegment() const { return cameraSegment_; }
    const QList<TakeSegment>& segments() const { return segments_; }
    const std::optional<TakeRecovery>& recovery() const { return recovery_; }
    const std::optional<CaptureFilter>& captureFilter() const { return captureFilter_; }
    bool canShowHUD() const { return canShowHUD_; }
    const std::optional<QString>& interruptedMessage() const { return interruptedMessage_; }
    bool shouldLevelAudio() const { return shouldLevelAudio_; }
    const std::optional<QSize>& pendingSize() const { return pendingSize_; }
    bool recordsPointer() const { return recordsPointer_; }
    const std::optional<double>& screenUptime() const { return screenUptime_; }
    const std::function<void(const QString&)>& didSaveRecording() const { return didSaveRecording_; }
    // Drawn on the screen during the take; the saved project keeps them.
    const QList<Annotation>& liveAnnotations() const { return liveAnnotations_; }
    void setLiveAnnotations(const QList<Annotation>& annotations) { liveAnnotations_ = annotations; }

    // Derived queries.
    bool isReady() const override { return phase_ == RecorderPhase::ready; }
    bool isCountingDown() const override { return phase_ == RecorderPhase::countdown; }
    bool isRecording() const override;
    bool hasSource() const override { return selectedFilter_ || usbSource_; }
    std::optional<QString> pendingFolder() const;
    std::optional<QString> activeTakeFolder() const override { return pendingFolder(); }
    bool recordsKeyboard() const { return keyboardMode_ != KeyboardRecordingMode::off; }
    bool keyboardAccessNeedsRestart() const { return hasKeyboardAccess_ && !hadKeyboardAccessAtLaunch_; }
    void refreshInputPermissions();
    // The desktop offers no prompt for focus access: asking means looking again.
    void requestFocusAccess();
    // Services that later subsystems install; the window shows their rows only then.
    bool hasWebcamService() const { return bool(services_.webcams); }
    bool hasDesktopCover() const { return services_.desktopCover != nullptr; }

    // Settings that ask first.
    void confirmRecordStepText(bool on);
    void confirmKeyboardMode(KeyboardRecordingMode mode);
    QSet<QString> blockedBundleIdentifiers() const;

    // Choosing the source.
    QString sourceDescription() const;
    bool capturesDisplay() const;
    void useSource(const CaptureFilter& filter, const std::optional<CaptureDisplay>& display,
                   const std::optional<CaptureWindow>& window, const std::optional<QRectF>& region);
    QCoro::Task<> chooseSource(CaptureOverlay::Mode mode = CaptureOverlay::Mode::display);
    void presentSystemPicker();
    void systemPickerFinished();
    QCoro::Task<> loadPreview();
    QCoro::Task<> beginRegionSelection();
    void confirmRegion();
    void endRegionSelection();
    void clearRegion();

    // Bringing the selected window to a size before the take; failures end
    // in the status.
    QCoro::Task<> resizeSelectedWindow(double width, double height, bool custom);
    // The on-screen window with that identifier, read afresh. Throws
    // WindowSizer::Error (unavailable) when there is none.
    CaptureWindow findWindow(uint32_t id);

    // Capture size and stream configuration.
    std::optional<QRect> sourceRect(const CaptureFilter& filter) const;
    std::optional<QSize> captureSize() const;
    StreamConfiguration makeStreamConfiguration(const CaptureFilter& filter) const;

    // Recording folder and devices.
    void refreshMicrophones();
    void refreshWebcams();
    void chooseFolder() override;

    // A take.
    void setDidSaveRecording(std::function<void(const QString& movie)> handler) override;
    QCoro::Task<> startRecording() override;
    void cancelCountdown() override;
    QCoro::Task<> togglePause() override;
    QCoro::Task<> stopRecording() override;

    // Segments. Each start or resume records one; every pause or stop ends it.
    QCoro::Task<> startSegment();
    QCoro::Task<> endSegment(RecorderPhase next);
    QCoro::Task<> completeSegment(QString screen, bool pausedAfterwards, QList<RecordedClick> clicks,
                                  QList<PointerSample> pointer, std::optional<InputRecording> input);
    QCoro::Task<> failSegment(QString text);
    QCoro::Task<> abortTake(QString message);
    QCoro::Task<> finishTake();
    void resetToReady();
    void reportSecureInput(std::optional<int32_t> processID, const std::optional<QString>& segment);
    void updateMicrophoneLevel(double level, const MicrophoneMeter* meter);

signals:
    void countdownChanged();
    void scriptDraftChanged();
    void teleprompterEnabledChanged();
    void countdownEnabledChanged();
    void selectedFilterChanged();
    void selectedDisplayChanged();
    void selectedWindowChanged();
    void hideDesktopIconsChanged();
    void usbSourceChanged();
    void usbSourcesChanged();
    void choosingUSBChanged();
    void scanningUSBChanged();
    void usbMessageChanged();
    void recordingResolutionChanged();
    void recordingCodecChanged();
    void framesPerSecondChanged();
    void microphoneChanged();
    void webcamChanged();
    void webcamIDChanged();
    void webcamsChanged();
    void systemAudioChanged();
    void microphoneIDChanged();
    void levelAudioChanged();
    void microphonesChanged();
    void previewChanged();
    void selectingRegionChanged();
    void regionDraftChanged();
    void regionChanged();
    void cursorChanged();
    void clicksChanged();
    void captureZoomClicksChanged();
    void editablePointerChanged();
    void keyboardModeChanged();
    void recordStepsChanged();
    void recordStepTextChanged();
    void keyboardBlocklistChanged();
    void hasKeyboardAccessChanged();
    void secureInputWarningChanged();
    void inputSummaryChanged();
    void hasKeyboardFocusAccessChanged();
    void statusChanged();
    void startedAtChanged();
    void completedDurationChanged();
    void segmentStoppedAtChanged();
    void microphoneLevelChanged();

private:
    class OutputHost;
    class SelectionHost;
    // One segment's capture: the stream and the bridge its reports cross.
    struct SegmentCapture;

    template <class T, class Signal> void store(T& member, const T& value, Signal changed)
    {
        member = value;
        emit(this->*changed)();
    }
    void tellTeleprompter();
    void switchLiveDrawingOff();
    void setTakeSaveFailed(bool failed) { takeSaveFailed_ = failed; }
    QCoro::Task<bool> runCountdown();
    QCoro::Task<> prepareTake(std::optional<CaptureFilter> filter);
    std::optional<InputRecorderGeometry> inputGeometry(const CaptureFilter& filter, QSize size) const;
    QCoro::Task<std::unique_ptr<SegmentInputRecorder>> prepareInputRecorder(const StreamConfiguration& configuration);
    void releaseCapture();
    // Keeps the camera's offset of the segment being recorded in the recovery
    // record once both starts are known, so a killed take keeps its camera.
    void recordCameraOffset();
    TakeStatus checkMovie(const QString& movie, std::optional<int>& audioTracks) const;

    Services services_;

    bool takeSaveFailed_ = false;
    RecorderPhase phase_ = RecorderPhase::ready;
    std::optional<int> countdown_;
    ProjectScripts scriptDraft_;
    bool teleprompterEnabled_ = false;
    bool countdownEnabled_ = true;
    std::function<void(const QString&)> didSaveRecording_;
    std::optional<CaptureFilter> selectedFilter_;
    std::optional<CaptureDisplay> selectedDisplay_;
    std::optional<CaptureWindow> selectedWindow_;
    bool hideDesktopIcons_ = false;
    std::optional<UsbScreenSource> usbSource_;
    QList<UsbScreenSource> usbSources_;
    bool choosingUSB_ = false;
    bool scanningUSB_ = false;
    std::optional<QString> usbMessage_;
    RecordingResolution recordingResolution_ = RecordingResolution::source;
    RecordingCodec recordingCodec_ = RecordingCodec::h264;
    int framesPerSecond_ = 60;
    bool microphone_ = false;
    bool webcam_ = false;
    QString webcamID_;
    QList<CaptureDevice> webcams_;
    bool systemAudio_ = false;
    QString microphoneID_;
    bool levelAudio_ = true;
    QList<CaptureDevice> microphones_;
    std::optional<QImage> preview_;
    bool selectingRegion_ = false;
    std::optional<QRectF> regionDraft_;
    std::optional<QRectF> region_;
    bool cursor_ = true;
    bool clicks_ = false;
    bool captureZoomClicks_ = true;
    bool editablePointer_ = false;
    KeyboardRecordingMode keyboardMode_ = KeyboardRecordingMode::shortcuts;
    bool recordSteps_ = true;
    bool recordStepText_ = false;
    QString keyboardBlocklist_;
    bool hasKeyboardAccess_ = false;
    bool hadKeyboardAccessAtLaunch_ = false;
    std::optional<QString> secureInputWarning_;
    std::optional<QString> inputSummary_;
    InputDiagnostics inputDiagnostics_;
    bool hasKeyboardFocusAccess_ = false;
    QString status_ = QStringLiteral("Wähle ein Fenster oder einen Bildschirm aus.");
    std::optional<QString> lastFile_;
    QString folder_;
    std::optional<QDateTime> startedAt_;
    double completedDuration_ = 0;
    std::optional<QDateTime> segmentStoppedAt_;
    double microphoneLevel_ = 0;
    std::optional<Uuid> countdownID_;
    std::unique_ptr<SegmentCapture> capture_; // stream and output of the running segment
    std::optional<TakeRecovery> recovery_;
    std::optional<QString> pendingFile_;
    std::optional<QString> segmentFile_;
    std::optional<QString> cameraSegment_;
    QList<TakeSegment> segments_;
    std::shared_ptr<MicrophoneMeter> meter_;
    std::optional<CaptureFilter> captureFilter_;
    bool canShowHUD_ = false;
    std::optional<QString> interruptedMessage_;
    bool shouldLevelAudio_ = false;
    std::optional<QSize> pendingSize_;
    QList<Annotation> liveAnnotations_;
    std::unique_ptr<SegmentInputRecorder> inputRecorder_;
    bool recordsPointer_ = false;
    std::unique_ptr<WebcamCapture> webcamCapture_;
    std::optional<double> screenUptime_;
    std::optional<double> cameraUptime_; // of the segment being recorded
    // The first segment's stream settings: later segments of the take keep
    // them, since the joined movie has one video track and matches its sound
    // tracks by position.
    std::optional<StreamConfiguration> takeConfiguration_;
    uint64_t droppedFrames_ = 0; // of the take's finished segments

    std::unique_ptr<OutputHost> outputHost_;
    std::unique_ptr<CaptureOutputEvents> outputEvents_;
    std::unique_ptr<SelectionHost> selectionHost_;
    std::unique_ptr<SourceSelection> sourceSelection_;
};

} // namespace vido
