#include "model/types/CoverRegion.h"

#include <QCoreApplication>

namespace vido {

CoverRegion CoverRegion::fromJson(const json::Node& node)
{
    return {
        .id = node.get<Uuid>("id"),
        .start = node.get<double>("start"),
        .end = node.get<double>("end"),
        .x = node.get<double>("x"),
        .y = node.get<double>("y"),
        .width = node.get<double>("width"),
        .height = node.get<double>("height"),
        .style = json::readOptionalEnum<Style>(node, "style"),
        .keyframes = node.getOptional<QList<MaskKeyframe>>("keyframes"),
        .followsSourceFrames = node.getOptional<bool>("followsSourceFrames"),
        .fade = node.getOptional<double>("fade"),
    };
}

void CoverRegion::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("id", id);
    writer.field("start", start);
    writer.field("end", end);
    writer.field("x", x);
    writer.field("y", y);
    writer.field("width", width);
    writer.field("height", height);
    json::writeEnum(writer, "style", style);
    writer.field("keyframes", keyframes);
    writer.field("followsSourceFrames", followsSourceFrames);
    writer.field("fade", fade);
    writer.endObject();
}

QString title(CoverRegion::Style style)
{
    switch (style) {
    case CoverRegion::Style::blur:
        return QCoreApplication::translate("CoverRegion", "Weichzeichner");
    case CoverRegion::Style::pixel:
        return QStringLiteral("Pixel");
    case CoverRegion::Style::solid:
        return QCoreApplication::translate("CoverRegion", "Fläche");
    }
    return {};
}

} // namespace vido
