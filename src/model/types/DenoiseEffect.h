#pragma once

#include "model/types/FieldTable.h"

#include <QList>
#include <QtGlobal>
#include <memory>

namespace vido {

class AudioEffectStage;

// Its editor has a layout of its own around the learned profile.
struct DenoiseEffect {
    static constexpr std::string_view kindName = "denoise";
    static constexpr const char* title = QT_TRANSLATE_NOOP("AudioEffectsPanel", "Rauschen entfernen");

    double reduction = 20; // dB
    double sensitivity = 3;
    double smoothing = 0.6;
    bool listen = false;
    // The learned noise spectrum; empty until learned.
    QList<float> profile;

    static constexpr auto fields()
    {
        using N = DenoiseEffect;
        return std::tuple{
            Field{"reduction", &N::reduction, FieldRange{0, 30, 30}, QT_TRANSLATE_NOOP("AudioNoiseControls", "Rauschreduktion"), "dB"}.required(),
            Field{"sensitivity", &N::sensitivity, FieldRange{0.1, 4}, QT_TRANSLATE_NOOP("AudioNoiseControls", "Empfindlichkeit")}.required(),
            Field{"smoothing", &N::smoothing, FieldRange{0, 0.95}, QT_TRANSLATE_NOOP("AudioNoiseControls", "Glättung")}.required(),
            Field{"listen", &N::listen}.required(),
            Field{"profile", &N::profile}.required(),
        };
    }

    // The profile compares as numbers: QList<float> would compare bits.
    bool operator==(const DenoiseEffect& other) const
    {
        return reduction == other.reduction && sensitivity == other.sensitivity && smoothing == other.smoothing
            && listen == other.listen
            && std::equal(profile.cbegin(), profile.cend(), other.profile.cbegin(), other.profile.cend());
    }
    static DenoiseEffect fromJson(const json::Node& node) { return readFields<DenoiseEffect>(node, fields()); }
    void toJson(json::Writer& writer) const { writeFields(writer, *this, fields()); }
};

// The audio engine's stage for these settings, defined beside its DSP.
std::unique_ptr<AudioEffectStage> makeStage(const DenoiseEffect& settings, int channels, double sampleRate);

} // namespace vido
