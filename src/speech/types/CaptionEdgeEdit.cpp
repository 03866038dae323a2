#include "speech/types/CaptionEdgeEdit.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"

namespace vido {

CaptionEdgeEdit CaptionEdgeEdit::fromJson(const json::Node& node)
{
    return {
        .word = node.get<Uuid>("word"),
        .section = node.get<double>("section"),
        .part = node.get<int>("part"),
        .start = node.getOptional<double>("start"),
        .end = node.getOptional<double>("end"),
    };
}

void CaptionEdgeEdit::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("word", word);
    writer.field("section", section);
    writer.field("part", part);
    writer.field("start", start);
    writer.field("end", end);
    writer.endObject();
}

} // namespace vido
