#pragma once

#include <QPointF>
#include <QRectF>
#include <optional>

namespace vido {

namespace json {
class Node;
class Writer;
}

// The project's crop of the recorded screen image, normalised 0 … 1 of the
// canvas with y growing downwards.
struct SourceCrop {
    double x = 0;
    double y = 0;
    double width = 1;
    double height = 1;

    static SourceCrop fromRect(const QRectF& normalised);

    // Finite, inside the canvas and at least 0.001 wide and high.
    SourceCrop clamped() const;
    // A top-down canvas point in the crop's own normalised space. Without
    // `clamped` a point outside the crop has no image.
    std::optional<QPointF> mapPoint(const QPointF& point, bool clamped) const;
    // The crop inside a frame rectangle of image space (y upwards).
    QRectF rect(const QRectF& frame) const;

    bool operator==(const SourceCrop&) const = default;

    static SourceCrop fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

} // namespace vido
