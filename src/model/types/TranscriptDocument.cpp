#include "model/types/TranscriptDocument.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"

namespace vido {

TranscriptDocument TranscriptDocument::fromJson(const json::Node& node)
{
    return {
        .schemaVersion = node.get<int64_t>("schemaVersion"),
        .words = node.get<QList<TranscriptWord>>("words"),
        .language = node.getOptional<QString>("language"),
        .track = node.getOptional<int64_t>("track"),
    };
}

void TranscriptDocument::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("schemaVersion", schemaVersion);
    writer.field("words", words);
    writer.field("language", language);
    writer.field("track", track);
    writer.endObject();
}

} // namespace vido
