#pragma once

namespace vido {

// Asks for round-robin real-time scheduling at the lowest priority for the
// calling thread, so busy cores do not delay it; where the system refuses,
// the thread stays as it was.
void makeCurrentThreadInteractive();

} // namespace vido
