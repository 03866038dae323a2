#include "guides/export/GuideHotspot.h"

#include "base/JsonWriter.h"

namespace vido {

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
