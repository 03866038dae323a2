#pragma once

namespace vido::testing {

// openbox announces itself before it handles requests: true once it has put
// a probe window of ours on $DISPLAY into a frame, false after about 30 s.
bool waitUntilWindowManagerFrames();

} // namespace vido::testing
