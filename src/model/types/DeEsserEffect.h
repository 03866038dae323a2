#pragma once

#include "model/types/FieldTable.h"

#include <QtGlobal>
#include <memory>

namespace vido {

class AudioEffectStage;

struct DeEsserEffect {
    static constexpr std::string_view kindName = "deEsser";
    static constexpr const char* title = QT_TRANSLATE_NOOP("AudioEffectsPanel", "De-Esser");

    double frequency = 6500; // Hz
    double threshold = -24; // dBFS
    double reduction = 8; // dB
    bool listen = false;

    static constexpr auto fields()
    {
        using D = DeEsserEffect;
        return std::tuple{
            Field{"frequency", &D::frequency, FieldRange{4000, 10000}, QT_TRANSLATE_NOOP("AudioEffectControls", "Frequenz"), "Hz"}.required(),
            Field{"threshold", &D::threshold, FieldRange{-72, 0}, QT_TRANSLATE_NOOP("AudioEffectControls", "Schwellenwert"), "dB"}.required(),
            Field{"reduction", &D::reduction, FieldRange{0, 12}, QT_TRANSLATE_NOOP("AudioEffectControls", "Maximale Absenkung"), "dB"}.required(),
            Field{"listen", &D::listen, {}, QT_TRANSLATE_NOOP("AudioEffectControls", "Nur Zischlaute hören")}.required(),
        };
    }

    bool operator==(const DeEsserEffect&) const = default;
    static DeEsserEffect fromJson(const json::Node& node) { return readFields<DeEsserEffect>(node, fields()); }
    void toJson(json::Writer& writer) const { writeFields(writer, *this, fields()); }
};

// The audio engine's stage for these settings, defined beside its DSP.
std::unique_ptr<AudioEffectStage> makeStage(const DeEsserEffect& settings, int channels, double sampleRate);

} // namespace vido
