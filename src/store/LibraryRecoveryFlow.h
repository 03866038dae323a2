#pragma once

#include "base/WindowId.h"
#include "store/LibraryEditor.h"
#include "store/LibraryTakeRecovery.h"
#include "store/RecordingLibrary.h"

#include <QCoroTask>
#include <QPointer>
#include <functional>

namespace vido {

// Rebuilds one interrupted take for the library window: the model shows the
// progress and the outcome, and a rebuilt take opens in the editor. Nothing
// happens while another take is being recovered; a library that goes away
// ends the flow quietly.
QCoro::Task<> recoverInterruptedTake(QPointer<RecordingLibrary> library, LibraryTakeRecovery& recovery,
                                     LibraryEditor* editor, OpenWindow openWindow, std::function<void()> reload,
                                     QString take);

} // namespace vido
