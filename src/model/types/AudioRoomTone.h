#pragma once

namespace vido {

namespace json {
class Node;
class Writer;
}

// The stretch of a track (its own time, seconds) that holds only room noise.
struct AudioRoomTone {
    double start = 0;
    double end = 0;

    bool operator==(const AudioRoomTone&) const = default;

    static AudioRoomTone fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

} // namespace vido
