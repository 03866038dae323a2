#include "chapters/types/ChapterDocument.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"

namespace vido {

ChapterDocument ChapterDocument::fromJson(const json::Node& node)
{
    return {
        .markers = node.get<QList<ChapterMarker>>("markers"),
        .titles = node.get<QList<QString>>("titles"),
        .shortDescription = node.get<QString>("shortDescription"),
        .longDescription = node.get<QString>("longDescription"),
        .tags = node.get<QList<QString>>("tags"),
    };
}

void ChapterDocument::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("markers", markers);
    writer.field("titles", titles);
    writer.field("shortDescription", shortDescription);
    writer.field("longDescription", longDescription);
    writer.field("tags", tags);
    writer.endObject();
}

} // namespace vido
