#pragma once

#include "base/Uuid.h"
#include "model/types/AudioEffect.h"

#include <QList>
#include <QString>

namespace vido {

// A named effect chain offered to a track or the master. JSON keys "id",
// "name", "effects", all required.
struct AudioEffectPreset {
    Uuid id;
    QString name;
    QList<AudioEffect> effects;

    bool operator==(const AudioEffectPreset&) const = default;

    // The effects with new identifiers, so a chain never shares one with a
    // preset; bypass and parameters (band identifiers too) are kept.
    QList<AudioEffect> freshEffects() const;

    static AudioEffectPreset fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

} // namespace vido
