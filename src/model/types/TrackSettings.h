#pragma once

#include <optional>

namespace vido {

namespace json {
class Node;
class Writer;
}

// Audio settings of one recorded track in projects older than the audio edits.
struct TrackSettings {
    float volume = 1.0f;
    bool quietNoiseReduction = false;
    std::optional<bool> enhanceVoice;

    bool operator==(const TrackSettings&) const = default;

    static TrackSettings fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

} // namespace vido
