#pragma once

#include <QString>
#include <optional>

namespace vido {

namespace json {
class Node;
class Writer;
}

// A stretch of the recording played at another rate (2 = twice as fast).
struct SpeedSection {
    double start = 0;
    double end = 0;
    double rate = 1;
    // "Auto: Tippen" for automatic typing speed-ups; none for sections set by hand.
    std::optional<QString> label;

    bool operator==(const SpeedSection&) const = default;

    static SpeedSection fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

} // namespace vido
