#include "looks/CameraLook.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"

namespace vido {

CameraLook CameraLook::of(const CameraPlacement& placement)
{
    CameraLook look{
        .visible = placement.visible,
        .size = placement.size,
        .anchor = placement.anchor,
        .shape = placement.shape,
        .border = placement.border,
        .borderWidth = placement.borderWidth,
        .shadow = placement.shadow,
        .mirrored = placement.mirrored,
        .background = placement.background,
        .virtualBackdrop = placement.virtualBackdrop,
        .matte = placement.matte,
        .layout = placement.layout.value_or(CameraPlacement::Layout::pictureInPicture),
        .smartFraming = placement.effectiveSmartFraming(),
        .cutout = placement.cutout,
    };
    if (look.virtualBackdrop)
        look.virtualBackdrop->imageName.reset();
    return look;
}

void CameraLook::writeInto(CameraPlacement& placement) const
{
    placement.visible = visible;
    placement.size = size;
    placement.anchor = anchor;
    placement.shape = shape;
    placement.border = border;
    placement.borderWidth = borderWidth;
    placement.shadow = shadow;
    placement.mirrored = mirrored;
    placement.background = background;
    placement.virtualBackdrop = virtualBackdrop;
    if (placement.virtualBackdrop)
        placement.virtualBackdrop->imageName.reset();
    placement.matte = matte;
    placement.layout = layout;
    placement.smartFraming = smartFraming;
    placement.cutout = cutout;
}

CameraLook CameraLook::fromJson(const json::Node& node)
{
    return {
        .visible = node.get<bool>("visible"),
        .size = node.get<double>("size"),
        .anchor = json::readEnum<CameraPlacement::Anchor>(node["anchor"]),
        .shape = json::readEnum<CameraPlacement::Shape>(node["shape"]),
        .border = node.get<bool>("border"),
        .borderWidth = node.getOptional<double>("borderWidth"),
        .shadow = node.getOptional<double>("shadow"),
        .mirrored = node.getOptional<bool>("mirrored"),
        .background = json::readOptionalEnum<CameraPlacement::Background>(node, "background"),
        .virtualBackdrop = node.getOptional<VirtualCameraBackdrop>("virtualBackdrop"),
        .matte = node.getOptional<CameraMatte>("matte"),
        .layout = json::readEnum<CameraPlacement::Layout>(node["layout"]),
        .smartFraming = json::readEnum<CameraPlacement::SmartFraming>(node["smartFraming"]),
        .cutout = node.getOptional<CameraPlacement::CutoutStyle>("cutout"),
    };
}

void CameraLook::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("visible", visible);
    writer.field("size", size);
    json::writeEnum(writer, "anchor", anchor);
    json::writeEnum(writer, "shape", shape);
    writer.field("border", border);
    writer.field("borderWidth", borderWidth);
    writer.field("shadow", shadow);
    writer.field("mirrored", mirrored);
    json::writeEnum(writer, "background", background);
    writer.field("virtualBackdrop", virtualBackdrop);
    writer.field("matte", matte);
    json::writeEnum(writer, "layout", layout);
    json::writeEnum(writer, "smartFraming", smartFraming);
    writer.field("cutout", cutout);
    writer.endObject();
}

} // namespace vido
