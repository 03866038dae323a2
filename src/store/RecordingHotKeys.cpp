#include "store/RecordingHotKeys.h"

#include "input/RecordingShortcut.h"

#include <QPointer>

namespace vido::RecordingHotKeys {

void toggleRecording(LibraryRecorder& recorder, const OpenWindow& openWindow)
{
    switch (recorder.phase()) {
    case RecorderPhase::ready:
        // Opening the window brings the application to the front.
        openWindow(WindowId::recorder);
        if (recorder.hasSource())
            recorder.startRecording();
        return;
    case RecorderPhase::countdown: recorder.cancelCountdown(); return;
    case RecorderPhase::recording:
    case RecorderPhase::paused: recorder.stopRecording(); return;
    case RecorderPhase::loading:
    case RecorderPhase::choosing:
    case RecorderPhase::starting:
    case RecorderPhase::pausing:
    case RecorderPhase::saving: return;
    }
}

void togglePause(LibraryRecorder& recorder) { recorder.togglePause(); }

void install(RecordingShortcut& shortcut, LibraryRecorder& recorder, OpenWindow openWindow)
{
    QPointer<LibraryRecorder> held(&recorder);
    shortcut.action = [held, openWindow = std::move(openWindow)] {
        if (held)
            toggleRecording(*held, openWindow);
    };
    shortcut.pauseAction = [held] {
        if (held)
            togglePause(*held);
    };
    shortcut.install();
}

} // namespace vido::RecordingHotKeys
