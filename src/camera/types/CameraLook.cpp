#include "camera/types/CameraLook.h"

#include "camera/types/CameraLookFields.h"

namespace vido {

CameraLook CameraLook::of(const CameraPlacement& placement)
{
    CameraLook look;
    forEachCameraLookField([&](const auto& field) {
        if (field.capture)
            look.*field.look = field.capture(placement);
        else if constexpr (std::is_assignable_v<decltype(look.*field.look)&, decltype(placement.*field.placement)>)
            look.*field.look = placement.*field.placement;
    });
    if (look.virtualBackdrop)
        look.virtualBackdrop->imageName.reset();
    return look;
}

void CameraLook::writeInto(CameraPlacement& placement) const
{
    forEachCameraLookField([&](const auto& field) { placement.*field.placement = this->*field.look; });
    if (placement.virtualBackdrop)
        placement.virtualBackdrop->imageName.reset();
}

CameraLook CameraLook::fromJson(const json::Node& node)
{
    CameraLook look;
    forEachCameraLookField([&](const auto& field) {
        using Value = std::remove_cvref_t<decltype(look.*field.look)>;
        look.*field.look = json::readMember<Value>(node, field.key);
    });
    return look;
}

void CameraLook::toJson(json::Writer& writer) const
{
    writer.beginObject();
    forEachCameraLookField([&](const auto& field) { json::writeMember(writer, field.key, this->*field.look); });
    writer.endObject();
}

bool CameraLook::withinRanges() const
{
    bool within = true;
    forEachCameraLookField([&](const auto& field) { within = within && withinRange(field.range, this->*field.look); });
    return within;
}

} // namespace vido
