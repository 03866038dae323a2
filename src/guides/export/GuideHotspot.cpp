#include "guides/export/GuideHotspot.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"

namespace vido {

GuideHotspot GuideHotspot::fromJson(const json::Node& node)
{
    return {.x = node.get<double>("x"),
            .y = node.get<double>("y"),
            .width = node.getOptional<double>("width"),
            .height = node.getOptional<double>("height")};
}

void GuideHotspot::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("x", x);
    writer.field("y", y);
    writer.field("width", width);
    writer.field("height", height);
    writer.endObject();
}

} // namespace vido
