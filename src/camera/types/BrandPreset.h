#pragma once

#include "base/Uuid.h"
#include "camera/types/CameraPlacement.h"
#include "camera/types/VideoFraming.h"
#include "speech/types/CaptionStyle.h"
#include "model/types/PointerStyle.h"

#include <QString>
#include <optional>

namespace vido {

// A named set of look settings from the older preset file, kept for the
// look presets' one-time migration.
struct BrandPreset {
    Uuid id = Uuid::create();
    QString name{};
    std::optional<VideoFraming> framing{};
    std::optional<PointerStyle> pointer{};
    std::optional<CameraPlacement> camera{};
    std::optional<CaptionStyle> captions{};

    bool operator==(const BrandPreset&) const = default;

    static BrandPreset fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

} // namespace vido
