#include "camera/types/BrandPreset.h"

namespace vido {

BrandPreset BrandPreset::fromJson(const json::Node& node)
{
    return {
        .id = node.get<Uuid>("id"),
        .name = node.get<QString>("name"),
        .framing = node.getOptional<VideoFraming>("framing"),
        .pointer = node.getOptional<PointerStyle>("pointer"),
        .camera = node.getOptional<CameraPlacement>("camera"),
        .captions = node.getOptional<CaptionStyle>("captions"),
    };
}

void BrandPreset::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("id", id);
    writer.field("name", name);
    writer.field("framing", framing);
    writer.field("pointer", pointer);
    writer.field("camera", camera);
    writer.field("captions", captions);
    writer.endObject();
}

} // namespace vido
