#include "speech/types/CaptionStyle.h"

#include <QCoreApplication>

namespace vido {

CaptionStyle CaptionStyle::fromJson(const json::Node& node)
{
    return {
        .look = json::readEnum<Look>(node["look"]),
        .position = json::readEnum<Position>(node["position"]),
        .font = node.get<QString>("font"),
        .size = node.get<double>("size"),
        .color = node.get<PointerStyle::ClickColor>("color"),
        .accent = node.get<PointerStyle::ClickColor>("accent"),
        .opacity = node.get<double>("opacity"),
        .outline = node.get<double>("outline"),
        .uppercase = node.get<bool>("uppercase"),
    };
}

void CaptionStyle::toJson(json::Writer& writer) const
{
    writer.beginObject();
    json::writeEnum(writer, "look", look);
    json::writeEnum(writer, "position", position);
    writer.field("font", font);
    writer.field("size", size);
    writer.field("color", color);
    writer.field("accent", accent);
    writer.field("opacity", opacity);
    writer.field("outline", outline);
    writer.field("uppercase", uppercase);
    writer.endObject();
}

QString title(CaptionStyle::Look look)
{
    switch (look) {
    case CaptionStyle::Look::classic:
        return QCoreApplication::translate("CaptionStyle", "Klassisch");
    case CaptionStyle::Look::karaoke:
        return QCoreApplication::translate("CaptionStyle", "Karaoke");
    case CaptionStyle::Look::pop:
        return QCoreApplication::translate("CaptionStyle", "Pop-in");
    case CaptionStyle::Look::minimal:
        return QCoreApplication::translate("CaptionStyle", "Minimal");
    }
    return {};
}

QString title(CaptionStyle::Position position)
{
    switch (position) {
    case CaptionStyle::Position::bottom:
        return QCoreApplication::translate("CaptionStyle", "Unten");
    case CaptionStyle::Position::center:
        return QCoreApplication::translate("CaptionStyle", "Mitte");
    case CaptionStyle::Position::top:
        return QCoreApplication::translate("CaptionStyle", "Oben");
    }
    return {};
}

} // namespace vido
