#pragma once

#include "model/types/EnumCoding.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace vido {

// What replaces the room behind the person when the camera background is virtual.
struct VirtualCameraBackdrop {
    enum class Style { violet, teal, sunset, charcoal, blue, sage, custom, image };

    Style style = Style::violet;
    // 0xRRGGBB for the custom style; the top byte is ignored.
    uint32_t color = 0x365C91;
    // The chosen picture file, kept whole; without one the image style shows violet.
    std::optional<QByteArray> image{};
    std::optional<QString> imageName{};

    bool operator==(const VirtualCameraBackdrop&) const = default;

    static VirtualCameraBackdrop fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

QString title(VirtualCameraBackdrop::Style style);
// The fixed plain colours 0xRRGGBB; none for gradients, custom and image.
std::optional<uint32_t> solidColor(VirtualCameraBackdrop::Style style);

template <> struct EnumStrings<VirtualCameraBackdrop::Style> {
    static constexpr std::array<EnumCase<VirtualCameraBackdrop::Style>, 8> cases{{
        {VirtualCameraBackdrop::Style::violet, "violet"},
        {VirtualCameraBackdrop::Style::teal, "teal"},
        {VirtualCameraBackdrop::Style::sunset, "sunset"},
        {VirtualCameraBackdrop::Style::charcoal, "charcoal"},
        {VirtualCameraBackdrop::Style::blue, "blue"},
        {VirtualCameraBackdrop::Style::sage, "sage"},
        {VirtualCameraBackdrop::Style::custom, "custom"},
        {VirtualCameraBackdrop::Style::image, "image"},
    }};
};

} // namespace vido
