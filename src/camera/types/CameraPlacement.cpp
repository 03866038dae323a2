#include "camera/types/CameraPlacement.h"

#include <QCoreApplication>
#include <algorithm>

namespace vido {

CameraPlacement::Part CameraPlacement::Part::fromJson(const json::Node& node)
{
    return {node.get<QString>("filename"), node.get<double>("at"), node.get<double>("offset"),
            node.get<double>("duration")};
}

void CameraPlacement::Part::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("filename", filename);
    writer.field("at", at);
    writer.field("offset", offset);
    writer.field("duration", duration);
    writer.endObject();
}

CameraPlacement::AvoidanceOverride CameraPlacement::AvoidanceOverride::fromJson(const json::Node& node)
{
    return {node.get<double>("time"), json::readOptionalEnum<Anchor>(node, "anchor")};
}

void CameraPlacement::AvoidanceOverride::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("time", time);
    json::writeEnum(writer, "anchor", anchor);
    writer.endObject();
}

CameraPlacement::CutoutStyle CameraPlacement::CutoutStyle::fromJson(const json::Node& node)
{
    return {json::readEnum<Position>(node["position"]), node.get<double>("x"), node.get<double>("y"),
            node.get<double>("outline"), node.get<SrgbColor>("outlineColor")};
}

void CameraPlacement::CutoutStyle::toJson(json::Writer& writer) const
{
    writer.beginObject();
    json::writeEnum(writer, "position", position);
    writer.field("x", x);
    writer.field("y", y);
    writer.field("outline", outline);
    writer.field("outlineColor", outlineColor);
    writer.endObject();
}

CameraPlacement::Layout CameraPlacement::layoutAt(double time) const
{
    const CameraScene* latest = nullptr;
    if (scenes) {
        for (const CameraScene& scene : *scenes)
            if (scene.time <= time && (!latest || scene.time > latest->time))
                latest = &scene;
    }
    return latest ? latest->layout : layout.value_or(Layout::pictureInPicture);
}

bool CameraPlacement::usesCutout() const
{
    if (layout == Layout::cutout)
        return true;
    return scenes && std::any_of(scenes->begin(), scenes->end(),
                                 [](const CameraScene& scene) { return scene.layout == Layout::cutout; });
}

bool CameraPlacement::needsAdvancedRendering() const
{
    if (!visible)
        return false;
    if (splitCameraOnTop || splitCameraOnLeft || smartFraming == SmartFraming::shrink
        || smartFraming == SmartFraming::avoid || usesCutout())
        return true;
    return scenes && std::any_of(scenes->begin(), scenes->end(), [](const CameraScene& scene) {
               return scene.transition == CameraScene::Transition::morph
                   || scene.transition == CameraScene::Transition::dissolve;
           });
}

CameraPlacement::SmartFraming CameraPlacement::effectiveSmartFraming() const
{
    if (smartFraming)
        return *smartFraming;
    return duckPointer.value_or(false) ? SmartFraming::shrink : SmartFraming::off;
}

CameraPlacement::Anchor CameraPlacement::cutoutAnchor() const
{
    return cutout && cutout->position == CutoutStyle::Position::left ? Anchor::bottomLeft : Anchor::bottomRight;
}

CameraPlacement CameraPlacement::fromJson(const json::Node& node)
{
    return {
        .offset = node.get<double>("offset"),
        .parts = node.getOptional<QList<Part>>("parts"),
        .visible = node.get<bool>("visible"),
        .size = node.get<double>("size"),
        .anchor = json::readEnum<Anchor>(node["anchor"]),
        .shape = json::readEnum<Shape>(node["shape"]),
        .border = node.get<bool>("border"),
        .borderWidth = node.getOptional<double>("borderWidth"),
        .shadow = node.getOptional<double>("shadow"),
        .mirrored = node.getOptional<bool>("mirrored"),
        .duckPointer = node.getOptional<bool>("duckPointer"),
        .background = json::readOptionalEnum<Background>(node, "background"),
        .virtualBackdrop = node.getOptional<VirtualCameraBackdrop>("virtualBackdrop"),
        .matte = node.getOptional<CameraMatte>("matte"),
        .layout = json::readOptionalEnum<Layout>(node, "layout"),
        .splitCameraOnTop = node.getOptional<bool>("splitCameraOnTop"),
        .splitCameraOnLeft = node.getOptional<bool>("splitCameraOnLeft"),
        .scenes = node.getOptional<QList<CameraScene>>("scenes"),
        .smartFraming = json::readOptionalEnum<SmartFraming>(node, "smartFraming"),
        .avoidanceOverrides = node.getOptional<QList<AvoidanceOverride>>("avoidanceOverrides"),
        .cutout = node.getOptional<CutoutStyle>("cutout"),
    };
}

void CameraPlacement::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("offset", offset);
    writer.field("parts", parts);
    writer.field("visible", visible);
    writer.field("size", size);
    json::writeEnum(writer, "anchor", anchor);
    json::writeEnum(writer, "shape", shape);
    writer.field("border", border);
    writer.field("borderWidth", borderWidth);
    writer.field("shadow", shadow);
    writer.field("mirrored", mirrored);
    writer.field("duckPointer", duckPointer);
    json::writeEnum(writer, "background", background);
    writer.field("virtualBackdrop", virtualBackdrop);
    writer.field("matte", matte);
    json::writeEnum(writer, "layout", layout);
    writer.field("splitCameraOnTop", splitCameraOnTop);
    writer.field("splitCameraOnLeft", splitCameraOnLeft);
    writer.field("scenes", scenes);
    json::writeEnum(writer, "smartFraming", smartFraming);
    writer.field("avoidanceOverrides", avoidanceOverrides);
    writer.field("cutout", cutout);
    writer.endObject();
}

QString title(CameraPlacement::Anchor anchor)
{
    using Anchor = CameraPlacement::Anchor;
    const char* text = "";
    switch (anchor) {
    case Anchor::topLeft: text = QT_TRANSLATE_NOOP("CameraPlacement", "Oben links"); break;
    case Anchor::topCenter: text = QT_TRANSLATE_NOOP("CameraPlacement", "Oben mittig"); break;
    case Anchor::topRight: text = QT_TRANSLATE_NOOP("CameraPlacement", "Oben rechts"); break;
    case Anchor::centerLeft: text = QT_TRANSLATE_NOOP("CameraPlacement", "Mitte links"); break;
    case Anchor::center: text = QT_TRANSLATE_NOOP("CameraPlacement", "Mitte"); break;
    case Anchor::centerRight: text = QT_TRANSLATE_NOOP("CameraPlacement", "Mitte rechts"); break;
    case Anchor::bottomLeft: text = QT_TRANSLATE_NOOP("CameraPlacement", "Unten links"); break;
    case Anchor::bottomCenter: text = QT_TRANSLATE_NOOP("CameraPlacement", "Unten mittig"); break;
    case Anchor::bottomRight: text = QT_TRANSLATE_NOOP("CameraPlacement", "Unten rechts"); break;
    }
    return QCoreApplication::translate("CameraPlacement", text);
}

QString title(CameraPlacement::Layout layout)
{
    using Layout = CameraPlacement::Layout;
    const char* text = "";
    switch (layout) {
    case Layout::pictureInPicture: text = QT_TRANSLATE_NOOP("CameraPlacement", "Bild im Bild"); break;
    case Layout::split: text = QT_TRANSLATE_NOOP("CameraPlacement", "Geteilter Bildschirm"); break;
    case Layout::full: text = QT_TRANSLATE_NOOP("CameraPlacement", "Kamera im Vollbild"); break;
    case Layout::cutout: text = QT_TRANSLATE_NOOP("CameraPlacement", "Freisteller"); break;
    }
    return QCoreApplication::translate("CameraPlacement", text);
}

QString title(CameraPlacement::SmartFraming smartFraming)
{
    using SmartFraming = CameraPlacement::SmartFraming;
    const char* text = "";
    switch (smartFraming) {
    case SmartFraming::off: text = QT_TRANSLATE_NOOP("CameraPlacement", "Aus"); break;
    case SmartFraming::shrink: text = QT_TRANSLATE_NOOP("CameraPlacement", "Verkleinern"); break;
    case SmartFraming::avoid: text = QT_TRANSLATE_NOOP("CameraPlacement", "Ausweichen"); break;
    }
    return QCoreApplication::translate("CameraPlacement", text);
}

int horizontalFactor(CameraPlacement::Anchor anchor) { return static_cast<int>(anchor) % 3; }

int verticalFactor(CameraPlacement::Anchor anchor) { return 2 - static_cast<int>(anchor) / 3; }

} // namespace vido
