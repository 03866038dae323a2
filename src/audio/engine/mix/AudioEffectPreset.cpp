#include "audio/engine/mix/AudioEffectPreset.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"

namespace vido {

QList<AudioEffect> AudioEffectPreset::freshEffects() const
{
    QList<AudioEffect> fresh;
    fresh.reserve(effects.size());
    for (const AudioEffect& effect : effects)
        fresh.append(effect.withNewID());
    return fresh;
}

AudioEffectPreset AudioEffectPreset::fromJson(const json::Node& node)
{
    return {node.get<Uuid>("id"), node.get<QString>("name"), node.get<QList<AudioEffect>>("effects")};
}

void AudioEffectPreset::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("id", id);
    writer.field("name", name);
    writer.field("effects", effects);
    writer.endObject();
}

} // namespace vido
