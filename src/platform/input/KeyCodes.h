#pragma once

#include <cstdint>
#include <optional>

namespace vido {

// Recorded key codes and modifier flags keep the values stored projects and
// the key tables use (the other platform's virtual key codes and event flag
// bits). This is the one place where Linux key codes and X11 modifier state
// become those values.
namespace ModifierFlag {
inline constexpr uint64_t capsLock = 0x10000;
inline constexpr uint64_t shift = 0x20000;
inline constexpr uint64_t control = 0x40000;
inline constexpr uint64_t option = 0x80000;
inline constexpr uint64_t command = 0x100000;
// The device bit of the right Option key. AltGr sets only this bit: it is
// no shortcut modifier, but layouts need it to give "@", "€", "{" and so on.
inline constexpr uint64_t altGraph = 0x40;
} // namespace ModifierFlag

namespace KeyCodes {

// The stored code of a Linux evdev key code; absent for keys without one.
std::optional<int64_t> fromEvdev(int evdevCode);
// X11 key codes are evdev codes plus 8.
std::optional<int64_t> fromX11(int x11Keycode);
// The X11 key code of a stored code; absent for codes no key gives.
std::optional<int> toX11(int64_t storedCode);

// Flags of an X11 modifier state (core event state mask): Shift, Lock,
// Control, Mod1 (Alt → Option), Mod4 (Super → Command), Mod5 (AltGr).
uint64_t modifierFlagsFromX11(uint32_t x11State);

} // namespace KeyCodes
} // namespace vido
