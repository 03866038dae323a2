#pragma once

#include "camera/types/CameraPlacement.h"

#include <optional>

namespace vido {

// The part of a camera placement that belongs to a look: everything but
// the recording's own members (offset, parts, split sides, scenes,
// avoidance overrides, the older pointer switch). A member here is coded,
// captured and applied through its row in CameraLookFields.h.
struct CameraLook {
    bool visible = true;
    double size = 0.15;
    CameraPlacement::Anchor anchor = CameraPlacement::Anchor::bottomRight;
    CameraPlacement::Shape shape = CameraPlacement::Shape::circle;
    bool border = true;
    std::optional<double> borderWidth{};
    std::optional<double> shadow{};
    std::optional<bool> mirrored{};
    std::optional<CameraPlacement::Background> background{};
    std::optional<VirtualCameraBackdrop> virtualBackdrop{};
    std::optional<CameraMatte> matte{};
    CameraPlacement::Layout layout = CameraPlacement::Layout::pictureInPicture;
    CameraPlacement::SmartFraming smartFraming = CameraPlacement::SmartFraming::avoid;
    std::optional<CameraPlacement::CutoutStyle> cutout{};

    // The backdrop's file name never travels with a look.
    static CameraLook of(const CameraPlacement& placement);
    // Writes the look into the placement; the recording's own members stay.
    void writeInto(CameraPlacement& placement) const;
    // Whether every number lies in its field's range.
    bool withinRanges() const;

    bool operator==(const CameraLook&) const = default;

    static CameraLook fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

} // namespace vido
