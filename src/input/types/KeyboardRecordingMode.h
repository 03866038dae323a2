#pragma once

#include "model/types/EnumCoding.h"

#include <QString>

namespace vido {

// Which keystrokes a take records.
enum class KeyboardRecordingMode { off, shortcuts, all };

QString title(KeyboardRecordingMode mode);

template <> struct EnumStrings<KeyboardRecordingMode> {
    static constexpr std::array<EnumCase<KeyboardRecordingMode>, 3> cases{{
        {KeyboardRecordingMode::off, "off"},
        {KeyboardRecordingMode::shortcuts, "shortcuts"},
        {KeyboardRecordingMode::all, "all"},
    }};
};

} // namespace vido
