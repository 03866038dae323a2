#pragma once

#include "model/types/FieldTable.h"

#include <QtGlobal>
#include <memory>

namespace vido {

class AudioEffectStage;

struct GateEffect {
    static constexpr std::string_view kindName = "gate";
    static constexpr const char* title = QT_TRANSLATE_NOOP("AudioEffectsPanel", "Noise Gate");

    double threshold = -42; // dBFS
    double range = 30; // dB
    double attack = 4; // ms
    double hold = 75; // ms
    double release = 130; // ms

    static constexpr auto fields()
    {
        using G = GateEffect;
        return std::tuple{
            Field{"threshold", &G::threshold, FieldRange{-90, 0}, QT_TRANSLATE_NOOP("AudioEffectControls", "Schwellenwert"), "dB"}.required(),
            Field{"range", &G::range, FieldRange{0, 100}, QT_TRANSLATE_NOOP("AudioEffectControls", "Absenkung"), "dB"}.required(),
            Field{"attack", &G::attack, FieldRange{0, 100}, QT_TRANSLATE_NOOP("AudioEffectControls", "Ansprechzeit"), "ms"}.required(),
            Field{"hold", &G::hold, FieldRange{0, 500}, QT_TRANSLATE_NOOP("AudioEffectControls", "Haltezeit"), "ms"}.required(),
            Field{"release", &G::release, FieldRange{0, 1000}, QT_TRANSLATE_NOOP("AudioEffectControls", "Rücklaufzeit"), "ms"}.required(),
        };
    }

    bool operator==(const GateEffect&) const = default;
    static GateEffect fromJson(const json::Node& node) { return readFields<GateEffect>(node, fields()); }
    void toJson(json::Writer& writer) const { writeFields(writer, *this, fields()); }
};

// The audio engine's stage for these settings, defined beside its DSP.
std::unique_ptr<AudioEffectStage> makeStage(const GateEffect& settings, int channels, double sampleRate);

} // namespace vido
