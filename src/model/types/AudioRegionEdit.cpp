#include "model/types/AudioRegionEdit.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"

namespace vido {

AudioRegionEdit AudioRegionEdit::fromJson(const json::Node& node)
{
    return {
        .id = node.get<Uuid>("id"),
        .start = node.get<double>("start"),
        .end = node.get<double>("end"),
        .gainDB = node.get<double>("gainDB"),
        .mute = node.get<bool>("mute"),
        .fadeIn = node.get<double>("fadeIn"),
        .fadeOut = node.get<double>("fadeOut"),
        .fillRoomTone = node.getOptional<bool>("fillRoomTone"),
        .wordIDs = node.getOptional<QList<Uuid>>("wordIDs"),
        .wordGainDB = node.getOptional<double>("wordGainDB"),
    };
}

void AudioRegionEdit::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("id", id);
    writer.field("start", start);
    writer.field("end", end);
    writer.field("gainDB", gainDB);
    writer.field("mute", mute);
    writer.field("fadeIn", fadeIn);
    writer.field("fadeOut", fadeOut);
    writer.field("fillRoomTone", fillRoomTone);
    writer.field("wordIDs", wordIDs);
    writer.field("wordGainDB", wordGainDB);
    writer.endObject();
}

GainPoint GainPoint::fromJson(const json::Node& node)
{
    return {node.get<Uuid>("id"), node.get<double>("time"), node.get<double>("dB")};
}

void GainPoint::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("id", id);
    writer.field("time", time);
    writer.field("dB", dB);
    writer.endObject();
}

} // namespace vido
