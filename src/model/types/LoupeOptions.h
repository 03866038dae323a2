#pragma once

#include "model/types/EnumCoding.h"
#include "model/types/SrgbColor.h"

namespace vido {

// The look of a loupe-style zoom: a magnifying lens over the unzoomed frame.
struct LoupeOptions {
    enum class Shape { circle, rounded };

    Shape shape = Shape::circle;
    // Lens height as a fraction of the frame's shorter side.
    double size = 0.28;
    double magnification = 2.0;
    // Border width in points of a 1080-point-high frame.
    double border = 3.0;
    SrgbColor color{0.95, 0.96, 1.0};
    // Shadow strength 0 … 1.
    double shadow = 0.55;
    // The lens centre follows the pointer instead of the zoom's point.
    bool followsCursor = true;

    bool operator==(const LoupeOptions&) const = default;

    static LoupeOptions fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

template <> struct EnumStrings<LoupeOptions::Shape> {
    static constexpr std::array<EnumCase<LoupeOptions::Shape>, 2> cases{{
        {LoupeOptions::Shape::circle, "circle"},
        {LoupeOptions::Shape::rounded, "rounded"},
    }};
};

} // namespace vido
