#include "annotations/types/Annotation.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace vido {

namespace {

double unit(double value) { return std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0); }

} // namespace

AnnotationPoint AnnotationPoint::clamped(double x, double y) { return {unit(x), unit(y)}; }

QPointF AnnotationPoint::location(const QRectF& rect) const
{
    return {rect.left() + unit(x) * rect.width(), rect.bottom() - unit(y) * rect.height()};
}

AnnotationPoint AnnotationPoint::fromJson(const json::Node& node)
{
    return {node.get<double>("x"), node.get<double>("y")};
}

void AnnotationPoint::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("x", x);
    writer.field("y", y);
    writer.endObject();
}

Annotation::Style Annotation::Style::fromJson(const json::Node& node)
{
    const json::Node rgbNode = node["rgb"];
    const int64_t rgbValue = rgbNode.toInt64();
    if (rgbValue < 0 || rgbValue > int64_t(UINT32_MAX))
        rgbNode.fail(json::DecodingError::Kind::TypeMismatch,
                     QCoreApplication::translate("Json", "Die Farbe liegt außerhalb des Wertebereichs."));
    return {
        .rgb = uint32_t(rgbValue),
        .stroke = node.get<double>("stroke"),
        .opacity = node.get<double>("opacity"),
        .shadow = node.get<double>("shadow"),
        .font = node.get<QString>("font"),
        .fontSize = node.get<double>("fontSize"),
        .darkness = node.get<double>("darkness"),
        .blur = node.get<double>("blur"),
        .ellipticalSpotlight = node.get<bool>("ellipticalSpotlight"),
        .entrance = json::readEnum<Animation>(node["entrance"]),
        .exit = json::readEnum<Animation>(node["exit"]),
        .transition = node.get<double>("transition"),
    };
}

void Annotation::Style::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("rgb", int64_t(rgb));
    writer.field("stroke", stroke);
    writer.field("opacity", opacity);
    writer.field("shadow", shadow);
    writer.field("font", font);
    writer.field("fontSize", fontSize);
    writer.field("darkness", darkness);
    writer.field("blur", blur);
    writer.field("ellipticalSpotlight", ellipticalSpotlight);
    json::writeEnum(writer, "entrance", entrance);
    json::writeEnum(writer, "exit", exit);
    writer.field("transition", transition);
    writer.endObject();
}

Annotation Annotation::fromJson(const json::Node& node)
{
    return {
        .id = node.get<Uuid>("id"),
        .kind = json::readEnum<Kind>(node["kind"]),
        .start = node.get<double>("start"),
        .duration = node.get<double>("duration"),
        .points = node.get<QList<AnnotationPoint>>("points"),
        .anchor = json::readEnum<Anchor>(node["anchor"]),
        .style = node.get<Style>("style"),
        .text = node.get<QString>("text"),
        .rotation = node.get<double>("rotation"),
        .clickID = node.getOptional<Uuid>("clickID"),
        .number = node.getOptional<int>("number"),
        .hidesDuplicatedCaptions = node.getOptional<bool>("hidesDuplicatedCaptions"),
    };
}

void Annotation::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("id", id);
    json::writeEnum(writer, "kind", kind);
    writer.field("start", start);
    writer.field("duration", duration);
    writer.field("points", points);
    json::writeEnum(writer, "anchor", anchor);
    writer.field("style", style);
    writer.field("text", text);
    writer.field("rotation", rotation);
    writer.field("clickID", clickID);
    writer.field("number", number);
    writer.field("hidesDuplicatedCaptions", hidesDuplicatedCaptions);
    writer.endObject();
}

} // namespace vido
