#pragma once

namespace vido {

// Whether an accessibility bus can be found, looked for the way libatspi looks
// before it starts (which ends the process when it finds none).
bool accessibilityBusFound();

} // namespace vido
