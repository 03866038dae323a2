#include "camera/types/CameraRecords.h"

#include <algorithm>

namespace vido {

namespace {

double number(const json::Node& object, std::string_view key, double fallback)
{
    const auto value = object.find(key);
    return value && value->isNumber() ? value->toDouble() : fallback;
}

bool flag(const json::Node& object, std::string_view key, bool fallback)
{
    const auto value = object.find(key);
    return value && value->isBool() ? value->toBool() : fallback;
}

QString text(const json::Node& object, std::string_view key, const QString& fallback)
{
    const auto value = object.find(key);
    return value && value->isString() ? value->toString() : fallback;
}

} // namespace

CameraPlacementValues CameraPlacementValues::read(const CameraPlacement& placement)
{
    CameraPlacementValues values;
    const json::Document document = json::Document::parse(placement.encoded());
    const json::Node root = document.root();
    if (!root.isObject())
        return values;
    values.visible = flag(root, "visible", false);
    values.offset = number(root, "offset", 0);
    if (const auto parts = root.find("parts"); parts && parts->isArray()) {
        QList<CameraPart> list;
        for (qsizetype i = 0; i < parts->size(); ++i) {
            const json::Node part = parts->at(i);
            if (part.isObject())
                list.append({text(part, "filename", {}), number(part, "at", 0), number(part, "offset", 0),
                             number(part, "duration", 0)});
        }
        values.parts = list;
    }
    values.mirrored = flag(root, "mirrored", false);
    values.background = text(root, "background", values.background);
    values.layout = text(root, "layout", values.layout);
    values.smartFraming = text(root, "smartFraming", flag(root, "duckPointer", false) ? "shrink" : "");
    if (const auto scenes = root.find("scenes"); scenes && scenes->isArray()) {
        for (qsizetype i = 0; i < scenes->size(); ++i) {
            const json::Node scene = scenes->at(i);
            if (scene.isObject())
                values.scenes.append({number(scene, "time", 0), text(scene, "layout", values.layout)});
        }
    }
    if (const auto matte = root.find("matte"); matte && matte->isObject()) {
        values.trim = number(*matte, "trim", values.trim);
        values.feather = number(*matte, "feather", values.feather);
    }
    return values;
}

QString CameraPlacementValues::layoutAt(double seconds) const
{
    const CameraSceneValues* latest = nullptr;
    for (const CameraSceneValues& scene : scenes)
        if (scene.time <= seconds && (!latest || scene.time > latest->time))
            latest = &scene;
    return latest ? latest->layout : layout;
}

void CameraPlacementValues::sortParts(QList<CameraPart>& parts)
{
    std::stable_sort(parts.begin(), parts.end(), [](const CameraPart& a, const CameraPart& b) { return a.at < b.at; });
}

VideoFramingValues VideoFramingValues::read(const std::optional<VideoFraming>& framing)
{
    VideoFramingValues values;
    if (!framing)
        return values;
    const json::Document document = json::Document::parse(framing->encoded());
    const json::Node root = document.root();
    if (!root.isObject())
        return values;
    values.aspect = FramingAspect::fromRawValue(text(root, "aspect", "original")).value_or(values.aspect);
    values.backdrop = text(root, "backdrop", values.backdrop);
    values.padding = number(root, "padding", 0);
    values.corners = number(root, "corners", 0);
    values.shadow = number(root, "shadow", 0);
    values.device = text(root, "device", values.device);
    values.hasImage = root.find("image").has_value();
    values.hasLogo = root.find("logo").has_value();
    return values;
}

bool VideoFramingValues::isDefault() const
{
    return backdrop == QLatin1String("black") && padding == 0 && corners == 0 && shadow == 0
        && device == QLatin1String("none") && !hasImage && !hasLogo;
}

} // namespace vido
