#include "model/types/LoupeOptions.h"

namespace vido {

LoupeOptions LoupeOptions::fromJson(const json::Node& node)
{
    return {
        .shape = json::readEnum<Shape>(node["shape"]),
        .size = node.get<double>("size"),
        .magnification = node.get<double>("magnification"),
        .border = node.get<double>("border"),
        .color = node.get<SrgbColor>("color"),
        .shadow = node.get<double>("shadow"),
        .followsCursor = node.get<bool>("followsCursor"),
    };
}

void LoupeOptions::toJson(json::Writer& writer) const
{
    writer.beginObject();
    json::writeEnum(writer, "shape", shape);
    writer.field("size", size);
    writer.field("magnification", magnification);
    writer.field("border", border);
    writer.field("color", color);
    writer.field("shadow", shadow);
    writer.field("followsCursor", followsCursor);
    writer.endObject();
}

} // namespace vido
