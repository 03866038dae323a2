#include "model/types/LookTypes.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"

namespace vido {

ZoomDefaults ZoomDefaults::fromJson(const json::Node& node)
{
    return {
        .style = json::readEnum<ZoomSegment::Style>(node["style"]),
        .strength = node.get<double>("strength"),
        .easing = json::readEnum<ZoomSegment::Easing>(node["easing"]),
    };
}

void ZoomDefaults::toJson(json::Writer& writer) const
{
    writer.beginObject();
    json::writeEnum(writer, "style", style);
    writer.field("strength", strength);
    json::writeEnum(writer, "easing", easing);
    writer.endObject();
}

} // namespace vido
