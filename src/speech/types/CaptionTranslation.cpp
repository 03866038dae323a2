#include "speech/types/CaptionTranslation.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"

namespace vido {

CaptionTranslation::Segment CaptionTranslation::Segment::fromJson(const json::Node& node)
{
    return {
        .wordIDs = node.get<QList<Uuid>>("wordIDs"),
        .source = node.get<QString>("source"),
        .text = node.get<QString>("text"),
        .retainedTokenSlots = node.getOptional<int>("retainedTokenSlots"),
    };
}

void CaptionTranslation::Segment::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("wordIDs", wordIDs);
    writer.field("source", source);
    writer.field("text", text);
    writer.field("retainedTokenSlots", retainedTokenSlots);
    writer.endObject();
}

CaptionTranslation CaptionTranslation::fromJson(const json::Node& node)
{
    return {
        .sourceLanguage = node.get<QString>("sourceLanguage"),
        .language = node.get<QString>("language"),
        .segments = node.get<QList<Segment>>("segments"),
        .overrides = node.get<QList<CaptionOverride>>("overrides"),
    };
}

void CaptionTranslation::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("sourceLanguage", sourceLanguage);
    writer.field("language", language);
    writer.field("segments", segments);
    writer.field("overrides", overrides);
    writer.endObject();
}

} // namespace vido
