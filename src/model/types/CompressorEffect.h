#pragma once

#include "model/types/FieldTable.h"

#include <QtGlobal>
#include <memory>

namespace vido {

class AudioEffectStage;

struct CompressorEffect {
    static constexpr std::string_view kindName = "compressor";
    static constexpr const char* title = QT_TRANSLATE_NOOP("AudioEffectsPanel", "Kompressor");
    static constexpr const char* detectorTitles[] = {QT_TRANSLATE_NOOP("AudioEffectControls", "Peak"),
                                                     QT_TRANSLATE_NOOP("AudioEffectControls", "RMS")};

    double threshold = -18; // dBFS
    double ratio = 3;
    double attack = 15; // ms
    double release = 120; // ms
    double knee = 6; // dB
    double makeup = 0; // dB
    bool autoMakeup = false;
    bool rms = true;

    static constexpr auto fields()
    {
        using C = CompressorEffect;
        return std::tuple{
            Field{"threshold", &C::threshold, FieldRange{-72, 0}, QT_TRANSLATE_NOOP("AudioEffectControls", "Schwellenwert"), "dB"}.required(),
            // A ratio that is not a number compresses as hard as the editor allows.
            Field{"ratio", &C::ratio, FieldRange{1, 20, 20}, QT_TRANSLATE_NOOP("AudioEffectControls", "Verhältnis"), ":1"}.required(),
            Field{"attack", &C::attack, FieldRange{0, 100}, QT_TRANSLATE_NOOP("AudioEffectControls", "Ansprechzeit"), "ms"}.required(),
            Field{"release", &C::release, FieldRange{5, 1000}, QT_TRANSLATE_NOOP("AudioEffectControls", "Rücklaufzeit"), "ms"}.required(),
            Field{"knee", &C::knee, FieldRange{0, 24}, QT_TRANSLATE_NOOP("AudioEffectControls", "Knie"), "dB"}.required(),
            Field{"makeup", &C::makeup, FieldRange{-24, 24, 24}, QT_TRANSLATE_NOOP("AudioEffectControls", "Aufholverstärkung"), "dB"}.required(),
            Field{"autoMakeup", &C::autoMakeup, {}, QT_TRANSLATE_NOOP("AudioEffectControls", "Automatische Aufholverstärkung")}.required(),
            Field{"rms", &C::rms, {}, QT_TRANSLATE_NOOP("AudioEffectControls", "Detektor"), nullptr, std::span(detectorTitles)}.required(),
        };
    }

    bool operator==(const CompressorEffect&) const = default;
    static CompressorEffect fromJson(const json::Node& node) { return readFields<CompressorEffect>(node, fields()); }
    void toJson(json::Writer& writer) const { writeFields(writer, *this, fields()); }
};

// The audio engine's stage for these settings, defined beside its DSP.
std::unique_ptr<AudioEffectStage> makeStage(const CompressorEffect& settings, int channels, double sampleRate);

} // namespace vido
