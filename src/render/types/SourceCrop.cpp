#include "render/types/SourceCrop.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"

#include <algorithm>
#include <cmath>

namespace vido {

SourceCrop SourceCrop::fromRect(const QRectF& normalised)
{
    // A negative size spans the same rectangle the other way.
    const QRectF r = normalised.normalized();
    return {r.x(), r.y(), r.width(), r.height()};
}

SourceCrop SourceCrop::clamped() const
{
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(width) || !std::isfinite(height))
        return {};
    SourceCrop c;
    c.x = std::min(std::max(x, 0.0), 0.999);
    c.y = std::min(std::max(y, 0.0), 0.999);
    c.width = std::min(std::max(width, 0.001), 1 - c.x);
    c.height = std::min(std::max(height, 0.001), 1 - c.y);
    return c;
}

std::optional<QPointF> SourceCrop::mapPoint(const QPointF& point, bool clamped) const
{
    const SourceCrop c = this->clamped();
    const double u = (point.x() - c.x) / c.width;
    const double v = (point.y() - c.y) / c.height;
    if (!std::isfinite(u) || !std::isfinite(v))
        return std::nullopt;
    if (clamped)
        return QPointF(std::clamp(u, 0.0, 1.0), std::clamp(v, 0.0, 1.0));
    if (u < 0 || u > 1 || v < 0 || v > 1)
        return std::nullopt;
    return QPointF(u, v);
}

QRectF SourceCrop::rect(const QRectF& frame) const
{
    const SourceCrop c = clamped();
    return {frame.x() + c.x * frame.width(), frame.y() + (1 - (c.y + c.height)) * frame.height(),
            c.width * frame.width(), c.height * frame.height()};
}

SourceCrop SourceCrop::fromJson(const json::Node& node)
{
    return {node.get<double>("x"), node.get<double>("y"), node.get<double>("width"), node.get<double>("height")};
}

void SourceCrop::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("x", x);
    writer.field("y", y);
    writer.field("width", width);
    writer.field("height", height);
    writer.endObject();
}

} // namespace vido
