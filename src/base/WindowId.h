#pragma once

#include <functional>

namespace vido {

// The application's single-instance windows. Their identifiers, titles and
// sizes are in the shell's window specs.
enum class WindowId { library, welcome, about, recorder, scripts, privacy, exports, audio, editor };

// Opens a window or raises the open one; the shell hands it to subsystems.
using OpenWindow = std::function<void(WindowId id)>;

} // namespace vido
