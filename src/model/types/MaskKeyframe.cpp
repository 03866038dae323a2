#include "model/types/MaskKeyframe.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"
#include "model/types/RectCoding.h"

#include <cmath>

namespace vido {

bool MaskKeyframe::operator==(const MaskKeyframe& other) const
{
    return time == other.time && rect.x() == other.rect.x() && rect.y() == other.rect.y()
        && rect.width() == other.rect.width() && rect.height() == other.rect.height()
        && obscuresUncertainFrame == other.obscuresUncertainFrame;
}

bool MaskKeyframe::isFinite() const
{
    return std::isfinite(time) && std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width())
        && std::isfinite(rect.height());
}

MaskKeyframe MaskKeyframe::fromJson(const json::Node& node)
{
    return {
        .time = node.get<double>("time"),
        .rect = readRect(node["rect"]),
        .obscuresUncertainFrame = node.getOptional<bool>("obscuresUncertainFrame"),
    };
}

void MaskKeyframe::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("time", time);
    writer.key("rect");
    writeRect(writer, rect);
    writer.field("obscuresUncertainFrame", obscuresUncertainFrame);
    writer.endObject();
}

} // namespace vido
