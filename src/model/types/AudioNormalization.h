#pragma once

#include "model/types/EnumCoding.h"

namespace vido {

// The loudness target of the finished mix.
struct AudioNormalization {
    enum class Target { youtube, podcast, broadcast, custom };

    Target target = Target::youtube;
    double customLUFS = -18; // used when the target is custom
    double ceiling = -1; // dB true peak of the limiter after the gain

    bool operator==(const AudioNormalization&) const = default;

    static AudioNormalization fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

template <> struct EnumStrings<AudioNormalization::Target> {
    static constexpr std::array<EnumCase<AudioNormalization::Target>, 4> cases{{
        {AudioNormalization::Target::youtube, "youtube"},
        {AudioNormalization::Target::podcast, "podcast"},
        {AudioNormalization::Target::broadcast, "broadcast"},
        {AudioNormalization::Target::custom, "custom"},
    }};
};

} // namespace vido
