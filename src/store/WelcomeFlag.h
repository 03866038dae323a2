#pragma once

namespace vido {

// Set by the welcome window once it was seen through; the library window
// reads it at the first launch.
inline constexpr char hasShownWelcomeKey[] = "hasShownWelcome";

} // namespace vido
