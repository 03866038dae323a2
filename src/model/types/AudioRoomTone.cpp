#include "model/types/AudioRoomTone.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"

namespace vido {

AudioRoomTone AudioRoomTone::fromJson(const json::Node& node)
{
    return {node.get<double>("start"), node.get<double>("end")};
}

void AudioRoomTone::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("start", start);
    writer.field("end", end);
    writer.endObject();
}

} // namespace vido
