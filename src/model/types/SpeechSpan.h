#pragma once

namespace vido {

namespace json {
class Node;
class Writer;
}

// A stretch of time in seconds.
struct SpeechSpan {
    double start = 0;
    double end = 0;

    bool operator==(const SpeechSpan&) const = default;

    static SpeechSpan fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

} // namespace vido
