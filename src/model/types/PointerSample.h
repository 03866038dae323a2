#pragma once

#include <QHashFunctions>
#include <QString>
#include <optional>

namespace vido {

namespace json {
class Node;
class Writer;
}

// Where the pointer was at one instant of the recording.
struct PointerSample {
    double seconds = 0;
    double x = 0;
    double y = 0;
    // False while the pointer is outside the captured area.
    bool visible = true;
    std::optional<QString> cursorID;
    // True for samples the recorder inserted to close a short gap.
    std::optional<bool> interpolated;

    bool operator==(const PointerSample&) const = default;

    // Older files leave out `visible`: such samples are visible.
    static PointerSample fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

size_t qHash(const PointerSample& sample, size_t seed = 0) noexcept;

} // namespace vido
