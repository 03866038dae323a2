#include "model/types/CameraTypes.h"

#include <algorithm>

namespace vido {

namespace {

bool hasText(const json::Node& node, std::string_view key, std::initializer_list<std::string_view> values)
{
    if (!node.isObject())
        return false;
    const auto value = node.find(key);
    return value && value->isString() && std::find(values.begin(), values.end(), value->toUtf8()) != values.end();
}

} // namespace

bool CameraPlacement::needsAdvancedRendering() const
{
    const json::Document document = json::Document::parse(encoded());
    const json::Node placement = document.root();
    if (!placement.isObject())
        return false;
    const auto visible = placement.find("visible");
    if (!visible || !visible->isBool() || !visible->toBool())
        return false;
    if (placement.find("splitCameraOnTop") || placement.find("splitCameraOnLeft"))
        return true;
    if (hasText(placement, "smartFraming", {"shrink", "avoid"}) || hasText(placement, "layout", {"cutout"}))
        return true;
    const auto scenes = placement.find("scenes");
    if (!scenes || !scenes->isArray())
        return false;
    for (qsizetype i = 0; i < scenes->size(); ++i)
        if (hasText(scenes->at(i), "layout", {"cutout"}))
            return true;
    for (qsizetype i = 0; i < scenes->size(); ++i)
        if (hasText(scenes->at(i), "transition", {"morph", "dissolve"}))
            return true;
    return false;
}

} // namespace vido
