#include "model/types/AudioSpectralRegion.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"

namespace vido {

AudioSpectralRegion AudioSpectralRegion::fromJson(const json::Node& node)
{
    return {
        .id = node.get<Uuid>("id"),
        .start = node.get<double>("start"),
        .end = node.get<double>("end"),
        .low = node.get<double>("low"),
        .high = node.get<double>("high"),
        .gainDB = node.get<double>("gainDB"),
        .groupID = node.getOptional<Uuid>("groupID"),
    };
}

void AudioSpectralRegion::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("id", id);
    writer.field("start", start);
    writer.field("end", end);
    writer.field("low", low);
    writer.field("high", high);
    writer.field("gainDB", gainDB);
    writer.field("groupID", groupID);
    writer.endObject();
}

} // namespace vido
