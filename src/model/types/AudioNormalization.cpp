#include "model/types/AudioNormalization.h"

namespace vido {

AudioNormalization AudioNormalization::fromJson(const json::Node& node)
{
    return {json::readEnum<Target>(node["target"]), node.get<double>("customLUFS"), node.get<double>("ceiling")};
}

void AudioNormalization::toJson(json::Writer& writer) const
{
    writer.beginObject();
    json::writeEnum(writer, "target", target);
    writer.field("customLUFS", customLUFS);
    writer.field("ceiling", ceiling);
    writer.endObject();
}

} // namespace vido
