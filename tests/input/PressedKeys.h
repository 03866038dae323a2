#pragma once

#include "platform/input/KeyCodes.h"

#include <cstdint>

namespace vido::test {

// Stored codes of the keys the tests press.
inline constexpr int64_t keyA = 0, keyS = 1, keyReturn = 36, keyK = 40, keySpace = 49, keyEscape = 53, keyF12 = 111;
inline constexpr uint64_t shift = ModifierFlag::shift, control = ModifierFlag::control, option = ModifierFlag::option,
                          command = ModifierFlag::command;

} // namespace vido::test
