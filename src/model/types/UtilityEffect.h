#pragma once

#include "model/types/FieldTable.h"

#include <QtGlobal>
#include <memory>

namespace vido {

class AudioEffectStage;

struct UtilityEffect {
    static constexpr std::string_view kindName = "utility";
    static constexpr const char* title = QT_TRANSLATE_NOOP("AudioEffectsPanel", "Verstärkung und Phase");

    double gain = 0; // dB
    bool phase = false;
    bool mono = false;
    bool swap = false;

    static constexpr auto fields()
    {
        using U = UtilityEffect;
        return std::tuple{
            Field{"gain", &U::gain, FieldRange{-24, 24, 24}, QT_TRANSLATE_NOOP("AudioEffectControls", "Verstärkung"), "dB"}.required(),
            Field{"phase", &U::phase, {}, QT_TRANSLATE_NOOP("AudioEffectControls", "Phase umkehren")}.required(),
            Field{"mono", &U::mono, {}, QT_TRANSLATE_NOOP("AudioEffectControls", "Stereo zu Mono")}.required(),
            // Mono leaves nothing to swap.
            Field{"swap", &U::swap, {}, QT_TRANSLATE_NOOP("AudioEffectControls", "Kanäle tauschen"), nullptr, {}, &U::mono}.required(),
        };
    }

    bool operator==(const UtilityEffect&) const = default;
    static UtilityEffect fromJson(const json::Node& node) { return readFields<UtilityEffect>(node, fields()); }
    void toJson(json::Writer& writer) const { writeFields(writer, *this, fields()); }
};

// The audio engine's stage for these settings, defined beside its DSP.
std::unique_ptr<AudioEffectStage> makeStage(const UtilityEffect& settings, int channels, double sampleRate);

} // namespace vido
