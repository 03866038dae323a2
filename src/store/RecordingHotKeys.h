#pragma once

#include "base/WindowId.h"
#include "store/LibraryRecorder.h"

#include <functional>

namespace vido {

class RecordingShortcut;

// The handlers of the two global recording keys, as the library installs
// them: Ctrl+Shift+2 starts or stops a take, Ctrl+Shift+P pauses or resumes.
namespace RecordingHotKeys {


void toggleRecording(LibraryRecorder& recorder, const OpenWindow& openWindow);
void togglePause(LibraryRecorder& recorder);
// Replaces the registry's record and pause actions and registers the keys.
void install(RecordingShortcut& shortcut, LibraryRecorder& recorder, OpenWindow openWindow);

} // namespace RecordingHotKeys

} // namespace vido
