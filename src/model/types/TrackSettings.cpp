#include "model/types/TrackSettings.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"

namespace vido {

TrackSettings TrackSettings::fromJson(const json::Node& node)
{
    return {
        .volume = node.get<float>("volume"),
        .quietNoiseReduction = node.get<bool>("quietNoiseReduction"),
        .enhanceVoice = node.getOptional<bool>("enhanceVoice"),
    };
}

void TrackSettings::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("volume", volume);
    writer.field("quietNoiseReduction", quietNoiseReduction);
    writer.field("enhanceVoice", enhanceVoice);
    writer.endObject();
}

} // namespace vido
