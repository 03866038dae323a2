#pragma once

namespace vido {

// The phases of the recorder, in their order. The store comes first and
// asks the recorder through its own interface, so it owns the phases.
enum class RecorderPhase { ready, loading, choosing, countdown, starting, recording, pausing, paused, saving };

} // namespace vido
