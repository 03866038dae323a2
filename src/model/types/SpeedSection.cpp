#include "model/types/SpeedSection.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"

namespace vido {

SpeedSection SpeedSection::fromJson(const json::Node& node)
{
    return {
        .start = node.get<double>("start"),
        .end = node.get<double>("end"),
        .rate = node.get<double>("rate"),
        .label = node.getOptional<QString>("label"),
    };
}

void SpeedSection::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("start", start);
    writer.field("end", end);
    writer.field("rate", rate);
    writer.field("label", label);
    writer.endObject();
}

} // namespace vido
