#pragma once

#include "model/types/EnumCoding.h"

namespace vido {

// How the person matte separates the person from the room.
struct CameraMatte {
    enum class Quality { balanced, detailed };

    Quality quality = Quality::balanced;
    // Pixels of a frame whose shorter side is 720.
    double trim = 0.8;
    double feather = 1.5;

    bool operator==(const CameraMatte&) const = default;

    static CameraMatte fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

template <> struct EnumStrings<CameraMatte::Quality> {
    static constexpr std::array<EnumCase<CameraMatte::Quality>, 2> cases{{
        {CameraMatte::Quality::balanced, "balanced"},
        {CameraMatte::Quality::detailed, "detailed"},
    }};
};

} // namespace vido
