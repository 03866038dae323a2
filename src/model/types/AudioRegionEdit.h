#pragma once

#include "base/Uuid.h"

#include <QList>
#include <optional>

namespace vido {

// An edit of a time range of one track (seconds of the track's own time).
struct AudioRegionEdit {
    Uuid id = Uuid::create();
    double start = 0;
    double end = 0;
    double gainDB = 0;
    bool mute = false;
    double fadeIn = 0;
    double fadeOut = 0;
    // Fill the range with the track's room tone.
    std::optional<bool> fillRoomTone;
    // The transcript words the region was made for; it follows their times.
    std::optional<QList<Uuid>> wordIDs;
    std::optional<double> wordGainDB;

    bool operator==(const AudioRegionEdit&) const = default;

    static AudioRegionEdit fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

// One point of a track's gain envelope.
struct GainPoint {
    Uuid id = Uuid::create();
    double time = 0;
    double dB = 0;

    bool operator==(const GainPoint&) const = default;

    static GainPoint fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

} // namespace vido
