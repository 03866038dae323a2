#pragma once

#include "model/types/EnumCoding.h"

#include <QString>

namespace vido {

// The look of a project's keystroke overlay.
struct KeyboardStyle {
    enum class Look { pill, tile, minimal };
    enum class Position { bottom, left, right, top };

    bool visible = true;
    Look look = Look::pill;
    Position position = Position::bottom;
    // The overlay limits it to 0.5 … 2.
    double size = 1.0;
    double opacity = 0.95;
    // Seconds a keystroke stays, and the longest pause within one run of typing.
    double timeout = 1.2;

    bool operator==(const KeyboardStyle&) const = default;

    // Every key is required; an unknown look or position fails.
    static KeyboardStyle fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

QString title(KeyboardStyle::Look look);
QString title(KeyboardStyle::Position position);

template <> struct EnumStrings<KeyboardStyle::Look> {
    static constexpr std::array<EnumCase<KeyboardStyle::Look>, 3> cases{{
        {KeyboardStyle::Look::pill, "pill"},
        {KeyboardStyle::Look::tile, "tile"},
        {KeyboardStyle::Look::minimal, "minimal"},
    }};
};

template <> struct EnumStrings<KeyboardStyle::Position> {
    static constexpr std::array<EnumCase<KeyboardStyle::Position>, 4> cases{{
        {KeyboardStyle::Position::bottom, "bottom"},
        {KeyboardStyle::Position::left, "left"},
        {KeyboardStyle::Position::right, "right"},
        {KeyboardStyle::Position::top, "top"},
    }};
};

} // namespace vido
