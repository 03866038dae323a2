#pragma once

// A black window that, for each click on it, plays a 200 ms 1 kHz beep into
// the default sink and turns white for 200 ms at the moment the beep is
// heard (on the sound server's clock). It prints, per click, the seconds from
// the click to that moment and how much later it painted the white.
namespace StageClient {

inline constexpr int x = 1500;
inline constexpr int y = 300;
inline constexpr int width = 160;
inline constexpr int height = 120;
inline constexpr double beepSeconds = 0.2;

int run();

} // namespace StageClient
