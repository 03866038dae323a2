#pragma once

#include <QRectF>
#include <optional>

namespace vido {

namespace json {
class Node;
class Writer;
}

// Where a moving cover is at one time of the recording.
struct MaskKeyframe {
    double time = 0;
    // Normalised, y downwards; stored as [[x, y], [width, height]].
    QRectF rect;
    // The tracker lost the content here: the whole frame is hidden.
    std::optional<bool> obscuresUncertainFrame;

    // Whether the time and every side of the rectangle are finite numbers.
    bool isFinite() const;

    // Exact, unlike the fuzzy comparison of QRectF.
    bool operator==(const MaskKeyframe& other) const;

    static MaskKeyframe fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

} // namespace vido
