#include "input/types/KeyboardStyle.h"

#include <QCoreApplication>

namespace vido {

KeyboardStyle KeyboardStyle::fromJson(const json::Node& node)
{
    return {
        .visible = node.get<bool>("visible"),
        .look = json::readEnum<Look>(node["look"]),
        .position = json::readEnum<Position>(node["position"]),
        .size = node.get<double>("size"),
        .opacity = node.get<double>("opacity"),
        .timeout = node.get<double>("timeout"),
    };
}

void KeyboardStyle::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("visible", visible);
    json::writeEnum(writer, "look", look);
    json::writeEnum(writer, "position", position);
    writer.field("size", size);
    writer.field("opacity", opacity);
    writer.field("timeout", timeout);
    writer.endObject();
}

QString title(KeyboardStyle::Look look)
{
    switch (look) {
    case KeyboardStyle::Look::pill: return QCoreApplication::translate("Keyboard", "Pill");
    case KeyboardStyle::Look::tile: return QCoreApplication::translate("Keyboard", "Kachel");
    case KeyboardStyle::Look::minimal: return QCoreApplication::translate("Keyboard", "Minimal");
    }
    return {};
}

QString title(KeyboardStyle::Position position)
{
    switch (position) {
    case KeyboardStyle::Position::bottom: return QCoreApplication::translate("Keyboard", "Unten mittig");
    case KeyboardStyle::Position::left: return QCoreApplication::translate("Keyboard", "Unten links");
    case KeyboardStyle::Position::right: return QCoreApplication::translate("Keyboard", "Unten rechts");
    case KeyboardStyle::Position::top: return QCoreApplication::translate("Keyboard", "Oben");
    }
    return {};
}

} // namespace vido
