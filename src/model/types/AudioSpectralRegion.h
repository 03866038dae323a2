#pragma once

#include "base/Uuid.h"

#include <optional>

namespace vido {

// A rectangle in time (seconds of the track) and frequency (Hz) whose content
// is lowered by `gainDB`. Regions split from one selection share a group.
struct AudioSpectralRegion {
    static constexpr double defaultGainDB = -24;

    Uuid id = Uuid::create();
    double start = 0;
    double end = 0;
    double low = 0;
    double high = 0;
    double gainDB = defaultGainDB;
    std::optional<Uuid> groupID;

    Uuid groupKey() const { return groupID.value_or(id); }

    bool operator==(const AudioSpectralRegion&) const = default;

    static AudioSpectralRegion fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

} // namespace vido
