#include "app/wiring/DesktopRecording.h"

#include "app/wiring/X11SegmentInputRecorder.h"
#include "audio/engine/mix/AudioLeveling.h"
#include "camera/capture/CameraWebcamCapture.h"
#include "camera/matte/LiveCameraMasks.h"
#include "input/RecordingShortcut.h"
#include "looks/PresetLibrary.h"
#include "platform/desktop/FileReveal.h"
#include "platform/input/X11WindowServer.h"
#include "platform/settings/SettingsStore.h"
#include "recording/ui/CaptureOverlay.h"
#include "speech/transcription/EditorSpeech.h"
#include "teleprompter/ui/PromptWindow.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <unistd.h>

namespace vido {

DesktopRecording::DesktopRecording(PresetLibrary& presets)
    : stepTargets_(AccessibleElements::real(), makeX11WindowServer, getpid())
    , liveDrawing_(SettingsStore::shared(), QCoreApplication::applicationPid())
    , promptSpeech_({.recognizer = promptRecognizer_,
                     .microphoneAccess = [this] { return !capture_.microphones().isEmpty(); },
                     .openMicrophone = &LocalPromptSpeech::defaultMicrophone})
    , teleprompter(PromptWindow::services(
          SettingsStore::shared(), RecordingShortcut::shared(),
          [this] { return promptRecorder_ ? promptRecorder_->phase() : RecorderPhase::ready; }, &promptSpeech_,
          EditorSpeech::defaultLanguage()))
    , recorder(services(presets))
{
    promptRecorder_ = &recorder;
    liveDrawing_.attach(recorder);
    speakerNotes.attach(recorder);
}

Recorder::Services DesktopRecording::services(PresetLibrary& presets)
{
    Recorder::Services recording(capture_, SettingsStore::shared(), permissions_, dialogs_, prober);
    recording.videosFolder = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    recording.ownPid = QCoreApplication::applicationPid();
    recording.hud = &hud_;
    recording.windowSizer = &windowSizer_;
    recording.windowSizeDialog = &windowSizeDialog_;
    recording.liveDrawing = &liveDrawing_;
    recording.shortcuts = &RecordingShortcut::shared();
    recording.speakerNotes = &speakerNotes;
    recording.desktopCover = &desktopCover_;
    recording.inputRecorders = [this](InputRecorder::Config config) -> std::unique_ptr<SegmentInputRecorder> {
        return std::make_unique<X11SegmentInputRecorder>(std::move(config), stepTargets_);
    };
    recording.overlays = [this]() -> std::unique_ptr<CaptureOverlay> {
        return std::make_unique<ui::CaptureOverlay>(capture_, overlayScreens_, QCoreApplication::applicationPid());
    };
    recording.webcams = [this]() -> std::unique_ptr<WebcamCapture> {
        return std::make_unique<CameraWebcamCapture>(CameraWebcamCapture::deviceOpener(capture_),
                                                     CameraWebcamCapture::Timer(), std::make_shared<LiveCameraMasks>());
    };
    recording.levelAudio = [](const QString& movie) { return AudioLeveling::level(movie); };
    recording.reveal = &revealInFileManager;
    recording.teleprompter = &teleprompter;
    recording.applyDefaultLook = [&presets](EditingProject& project) { presets.startAndApplyDefaultLook(project); };
    return recording;
}

} // namespace vido
