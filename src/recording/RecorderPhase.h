#pragma once

namespace vido {

// The phases of the recorder, in their order.
enum class RecorderPhase { ready, loading, choosing, countdown, starting, recording, pausing, paused, saving };

} // namespace vido
