#pragma once

#include "model/types/EnumCoding.h"

namespace vido {

// What the recorded audio does while a voiceover clip is heard.
enum class VoiceoverOriginal { normal, duck, mute };

template <> struct EnumStrings<VoiceoverOriginal> {
    static constexpr std::array<EnumCase<VoiceoverOriginal>, 3> cases{{
        {VoiceoverOriginal::normal, "normal"},
        {VoiceoverOriginal::duck, "duck"},
        {VoiceoverOriginal::mute, "mute"},
    }};
};

} // namespace vido
