#include "export/types/ExportVariantOverride.h"

namespace vido {

ExportVariantOverride ExportVariantOverride::fromJson(const json::Node& node)
{
    return {.cameraLayout = json::readOptionalEnum<CameraLayout>(node, "cameraLayout"),
            .cameraAnchor = json::readOptionalEnum<CameraAnchor>(node, "cameraAnchor"),
            .captionPosition = json::readOptionalEnum<CaptionStyle::Position>(node, "captionPosition")};
}

void ExportVariantOverride::toJson(json::Writer& writer) const
{
    writer.beginObject();
    json::writeEnum(writer, "cameraLayout", cameraLayout);
    json::writeEnum(writer, "cameraAnchor", cameraAnchor);
    json::writeEnum(writer, "captionPosition", captionPosition);
    writer.endObject();
}

} // namespace vido
