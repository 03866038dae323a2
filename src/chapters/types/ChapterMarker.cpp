#include "chapters/types/ChapterMarker.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"

namespace vido {

ChapterMarker ChapterMarker::fromJson(const json::Node& node)
{
    return {node.get<Uuid>("id"), node.get<Uuid>("wordID"), node.get<QString>("title")};
}

void ChapterMarker::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("id", id);
    writer.field("wordID", wordID);
    writer.field("title", title);
    writer.endObject();
}

} // namespace vido
