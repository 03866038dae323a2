#include "model/types/ZoomSegment.h"

#include <QCoreApplication>

namespace vido {

ZoomSegment ZoomSegment::fromJson(const json::Node& node)
{
    return {
        .id = node.get<Uuid>("id"),
        .start = node.get<double>("start"),
        .duration = node.get<double>("duration"),
        .x = node.get<double>("x"),
        .y = node.get<double>("y"),
        .magnification = node.get<double>("magnification"),
        .easing = json::readOptionalEnum<Easing>(node, "easing"),
        .enabled = node.get<bool>("enabled"),
        .source = node.getOptional<QString>("source"),
        .style = json::readOptionalEnum<Style>(node, "style"),
        .loupe = node.getOptional<LoupeOptions>("loupe"),
    };
}

void ZoomSegment::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("id", id);
    writer.field("start", start);
    writer.field("duration", duration);
    writer.field("x", x);
    writer.field("y", y);
    writer.field("magnification", magnification);
    json::writeEnum(writer, "easing", easing);
    writer.field("enabled", enabled);
    writer.field("source", source);
    json::writeEnum(writer, "style", style);
    writer.field("loupe", loupe);
    writer.endObject();
}

QString title(ZoomSegment::Easing easing)
{
    switch (easing) {
    case ZoomSegment::Easing::slow:
        return QCoreApplication::translate("ZoomSegment", "Langsam");
    case ZoomSegment::Easing::mellow:
        return QCoreApplication::translate("ZoomSegment", "Sanft");
    case ZoomSegment::Easing::quick:
        return QCoreApplication::translate("ZoomSegment", "Zügig");
    case ZoomSegment::Easing::rapid:
        return QCoreApplication::translate("ZoomSegment", "Schnell");
    }
    return {};
}

double transitionDuration(ZoomSegment::Easing easing)
{
    switch (easing) {
    case ZoomSegment::Easing::slow:
        return 0.65;
    case ZoomSegment::Easing::mellow:
        return 0.32;
    case ZoomSegment::Easing::quick:
        return 0.22;
    case ZoomSegment::Easing::rapid:
        return 0.13;
    }
    return 0.32;
}

} // namespace vido
