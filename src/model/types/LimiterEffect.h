#pragma once

#include "model/types/FieldTable.h"

#include <QtGlobal>
#include <memory>

namespace vido {

class AudioEffectStage;

struct LimiterEffect {
    static constexpr std::string_view kindName = "limiter";
    static constexpr const char* title = QT_TRANSLATE_NOOP("AudioEffectsPanel", "Limiter");
    static constexpr double defaultRelease = 70;

    double ceiling = -1; // dB true peak
    double release = defaultRelease; // ms

    static constexpr auto fields()
    {
        using L = LimiterEffect;
        return std::tuple{
            // A ceiling that is not a number limits at full scale.
            Field{"ceiling", &L::ceiling, FieldRange{-24, 0, 0}, QT_TRANSLATE_NOOP("AudioEffectControls", "Spitzenpegel"), "dBTP"}.required(),
            Field{"release", &L::release, FieldRange{5, 500}, QT_TRANSLATE_NOOP("AudioEffectControls", "Rücklaufzeit"), "ms"}.required(),
        };
    }

    bool operator==(const LimiterEffect&) const = default;
    static LimiterEffect fromJson(const json::Node& node) { return readFields<LimiterEffect>(node, fields()); }
    void toJson(json::Writer& writer) const { writeFields(writer, *this, fields()); }
};

// The audio engine's stage for these settings, defined beside its DSP.
std::unique_ptr<AudioEffectStage> makeStage(const LimiterEffect& settings, int channels, double sampleRate);

} // namespace vido
