#include "camera/types/CameraScene.h"

#include <QCoreApplication>

namespace vido {

CameraScene CameraScene::fromJson(const json::Node& node)
{
    return {
        .id = node.get<Uuid>("id"),
        .time = node.get<double>("time"),
        .layout = json::readEnum<CameraLayout>(node["layout"]),
        .transition = json::readOptionalEnum<Transition>(node, "transition"),
        .transitionDuration = node.getOptional<double>("transitionDuration"),
    };
}

void CameraScene::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("id", id);
    writer.field("time", time);
    json::writeEnum(writer, "layout", layout);
    json::writeEnum(writer, "transition", transition);
    writer.field("transitionDuration", transitionDuration);
    writer.endObject();
}

QString title(CameraScene::Transition transition)
{
    switch (transition) {
    case CameraScene::Transition::morph:
        return QCoreApplication::translate("CameraScene", "Morph");
    case CameraScene::Transition::dissolve:
        return QCoreApplication::translate("CameraScene", "Überblenden");
    case CameraScene::Transition::cut:
        return QCoreApplication::translate("CameraScene", "Schnitt");
    }
    return {};
}

} // namespace vido
