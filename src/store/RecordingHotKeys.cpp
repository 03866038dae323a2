#include "store/RecordingHotKeys.h"

#include "input/RecordingShortcut.h"

#include <QPointer>

namespace vido::RecordingHotKeys {

void toggleRecording(LibraryRecorder& recorder, const OpenWindow& openWindow)
{
    switch (recorder.phase()) {
    case RecorderPhase::Ready:
        // Opening the window brings the application to the front.
        openWindow(QStringLiteral("recorder"));
        if (recorder.hasSource())
            recorder.startRecording();
        return;
    case RecorderPhase::Countdown: recorder.cancelCountdown(); return;
    case RecorderPhase::Recording:
    case RecorderPhase::Paused: recorder.stopRecording(); return;
    case RecorderPhase::Loading:
    case RecorderPhase::Choosing:
    case RecorderPhase::Starting:
    case RecorderPhase::Pausing:
    case RecorderPhase::Saving: return;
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
