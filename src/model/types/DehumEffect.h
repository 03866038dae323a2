#pragma once

#include "model/types/FieldTable.h"

#include <QtGlobal>
#include <cstdint>
#include <memory>

namespace vido {

class AudioEffectStage;

struct DehumEffect {
    static constexpr std::string_view kindName = "dehum";
    static constexpr const char* title = QT_TRANSLATE_NOOP("AudioEffectsPanel", "Brummen entfernen");
    static constexpr const char* mainsTitles[] = {QT_TRANSLATE_NOOP("AudioEffectControls", "50 Hz"),
                                                  QT_TRANSLATE_NOOP("AudioEffectControls", "60 Hz")};

    bool mains60Hz = false;
    int64_t harmonics = 4;
    double strength = 36; // dB

    static constexpr auto fields()
    {
        using H = DehumEffect;
        return std::tuple{
            Field{"mains60Hz", &H::mains60Hz, {}, QT_TRANSLATE_NOOP("AudioEffectControls", "Netzfrequenz"), nullptr, std::span(mainsTitles)}.required(),
            Field{"harmonics", &H::harmonics, FieldRange{0, 8}, QT_TRANSLATE_NOOP("AudioEffectControls", "Oberwellen")}.required(),
            Field{"strength", &H::strength, FieldRange{0, 60}, QT_TRANSLATE_NOOP("AudioEffectControls", "Stärke"), "dB"}.required(),
        };
    }

    bool operator==(const DehumEffect&) const = default;
    static DehumEffect fromJson(const json::Node& node) { return readFields<DehumEffect>(node, fields()); }
    void toJson(json::Writer& writer) const { writeFields(writer, *this, fields()); }
};

// The audio engine's stage for these settings, defined beside its DSP.
std::unique_ptr<AudioEffectStage> makeStage(const DehumEffect& settings, int channels, double sampleRate);

} // namespace vido
