#pragma once

#include "model/types/FieldTable.h"

namespace vido {

// An sRGB colour as stored: clicks, captions, loupe borders, cutout outlines.
struct SrgbColor {
    double red = 0;
    double green = 0;
    double blue = 0;

    static constexpr auto fields()
    {
        return std::tuple{
            Field{"red", &SrgbColor::red, FieldRange{0, 1}}.required(),
            Field{"green", &SrgbColor::green, FieldRange{0, 1}}.required(),
            Field{"blue", &SrgbColor::blue, FieldRange{0, 1}}.required(),
        };
    }

    bool operator==(const SrgbColor&) const = default;

    static SrgbColor fromJson(const json::Node& node) { return readFields<SrgbColor>(node, fields()); }
    void toJson(json::Writer& writer) const { writeFields(writer, *this, fields()); }
};

} // namespace vido
