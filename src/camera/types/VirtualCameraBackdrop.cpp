#include "camera/types/VirtualCameraBackdrop.h"

#include "camera/types/CameraCoding.h"

#include <QCoreApplication>

namespace vido {

VirtualCameraBackdrop VirtualCameraBackdrop::fromJson(const json::Node& node)
{
    return {
        .style = json::readEnum<Style>(node["style"]),
        .color = json::readColor(node["color"]),
        .image = json::readOptionalPicture(node, "image"),
        .imageName = node.getOptional<QString>("imageName"),
    };
}

void VirtualCameraBackdrop::toJson(json::Writer& writer) const
{
    writer.beginObject();
    json::writeEnum(writer, "style", style);
    writer.field("color", uint64_t(color));
    json::writePicture(writer, "image", image);
    writer.field("imageName", imageName);
    writer.endObject();
}

QString title(VirtualCameraBackdrop::Style style)
{
    using Style = VirtualCameraBackdrop::Style;
    const char* text = "";
    switch (style) {
    case Style::violet: text = QT_TRANSLATE_NOOP("VirtualCameraBackdrop", "Violett"); break;
    case Style::teal: text = QT_TRANSLATE_NOOP("VirtualCameraBackdrop", "Türkis"); break;
    case Style::sunset: text = QT_TRANSLATE_NOOP("VirtualCameraBackdrop", "Sonnenuntergang"); break;
    case Style::charcoal: text = QT_TRANSLATE_NOOP("VirtualCameraBackdrop", "Anthrazit"); break;
    case Style::blue: text = QT_TRANSLATE_NOOP("VirtualCameraBackdrop", "Blau"); break;
    case Style::sage: text = QT_TRANSLATE_NOOP("VirtualCameraBackdrop", "Salbei"); break;
    case Style::custom: text = QT_TRANSLATE_NOOP("VirtualCameraBackdrop", "Eigene Farbe"); break;
    case Style::image: text = QT_TRANSLATE_NOOP("VirtualCameraBackdrop", "Eigenes Bild"); break;
    }
    return QCoreApplication::translate("VirtualCameraBackdrop", text);
}

std::optional<uint32_t> solidColor(VirtualCameraBackdrop::Style style)
{
    switch (style) {
    case VirtualCameraBackdrop::Style::charcoal:
        return 0x25262D;
    case VirtualCameraBackdrop::Style::blue:
        return 0x1E4C86;
    case VirtualCameraBackdrop::Style::sage:
        return 0x6D8978;
    default:
        return std::nullopt;
    }
}

} // namespace vido
