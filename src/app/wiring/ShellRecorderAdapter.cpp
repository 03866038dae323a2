#include "app/wiring/ShellRecorderAdapter.h"

namespace vido {

RecorderActivity shellActivity(RecorderPhase phase)
{
    switch (phase) {
    case RecorderPhase::ready:
    case RecorderPhase::loading:
    case RecorderPhase::choosing: return RecorderActivity::idle;
    case RecorderPhase::countdown: return RecorderActivity::countdown;
    case RecorderPhase::starting:
    case RecorderPhase::pausing: return RecorderActivity::switching;
    case RecorderPhase::recording:
    case RecorderPhase::paused: return RecorderActivity::recording;
    case RecorderPhase::saving: return RecorderActivity::saving;
    }
    return RecorderActivity::idle;
}

} // namespace vido
