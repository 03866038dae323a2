#pragma once

#include <QHashFunctions>
#include <optional>

namespace vido {

namespace json {
class Node;
class Writer;
}

// One mouse click of the recording: source time and normalised position.
struct RecordedClick {
    double seconds = 0;
    double x = 0;
    double y = 0;
    // True for the secondary button; the recorder never writes false.
    std::optional<bool> right;

    bool operator==(const RecordedClick&) const = default;

    static RecordedClick fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

size_t qHash(const RecordedClick& click, size_t seed = 0) noexcept;

} // namespace vido
