#include "model/types/CutRange.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"

namespace vido {

CutRange CutRange::fromJson(const json::Node& node)
{
    return {.id = node.get<Uuid>("id"), .start = node.get<double>("start"), .end = node.get<double>("end")};
}

void CutRange::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("id", id);
    writer.field("start", start);
    writer.field("end", end);
    writer.endObject();
}

} // namespace vido
