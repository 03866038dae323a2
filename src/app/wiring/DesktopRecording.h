#pragma once

#include "app/wiring/RecorderDialogBoxes.h"
#include "app/wiring/ShellRecorderAdapter.h"
#include "guides/AccessibleStepTargetSampler.h"
#include "platform/capture/WindowSizer.h"
#include "platform/capture/X11CaptureService.h"
#include "platform/media/MediaProber.h"
#include "platform/speech/PocketSphinxRecognizer.h"
#include "recording/Recorder.h"
#include "recording/SystemPermissions.h"
#include "recording/TakeRecoverer.h"
#include "recording/ui/CustomWindowSizeDialog.h"
#include "recording/ui/DesktopCoverWindow.h"
#include "recording/ui/LiveDrawingPanel.h"
#include "recording/ui/RecordingHUDPanel.h"
#include "recording/ui/SpeakerNotesPanel.h"
#include "recording/ui/x11/X11OverlayScreens.h"
#include "teleprompter/LocalPromptSpeech.h"
#include "teleprompter/Teleprompter.h"

namespace vido {

class PresetLibrary;

// Takes on this desktop: the recorder over the X display's capture with its
// panels, camera, input recording and teleprompter, and the recovery of
// interrupted takes.
class DesktopRecording {
public:
    explicit DesktopRecording(PresetLibrary& presets);

private:
    X11CaptureService capture_;
    SystemPermissions permissions_{capture_};
    RecorderDialogBoxes dialogs_;

public:
    const media::FFmpegProber prober;

private:
    RecordingHUDPanel hud_;
    X11WindowSizer windowSizer_;
    CustomWindowSizeQuestion windowSizeDialog_;
    // Click targets of step recording, read over the accessibility bus.
    AccessibleStepTargetSampler stepTargets_;
    LiveDrawingPanel liveDrawing_;

public:
    SpeakerNotesPanel speakerNotes;

private:
    DesktopCoverWindow desktopCover_{capture_};
    X11OverlayScreens overlayScreens_;
    // The teleprompter asks the recorder's phase for its preview.
    Recorder* promptRecorder_ = nullptr;
    speech::PocketSphinxRecognizer promptRecognizer_;
    LocalPromptSpeech promptSpeech_;

public:
    Teleprompter teleprompter;
    Recorder recorder;
    TakeRecoverer recoverer{prober};
    ShellRecorderAdapter shellRecorder{recorder};

private:
    Recorder::Services services(PresetLibrary& presets);
};

} // namespace vido
