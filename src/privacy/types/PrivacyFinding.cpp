#include "privacy/types/PrivacyFinding.h"

#include "model/types/RectCoding.h"

#include <algorithm>

namespace vido {

namespace {

constexpr double smallestArea = 1e-6;
constexpr double sameContentOverlap = 0.48;

} // namespace

double PrivacyFinding::overlapRatio(const QRectF& a, const QRectF& b)
{
    const QRectF first = a.normalized();
    const QRectF second = b.normalized();
    const double width = std::min(first.right(), second.right()) - std::max(first.left(), second.left());
    const double height = std::min(first.bottom(), second.bottom()) - std::max(first.top(), second.top());
    if (!(width > 0 && height > 0))
        return 0;
    const double smaller = std::max(std::min(first.width() * first.height(), second.width() * second.height()),
                                    smallestArea);
    return std::min(width * height / smaller, 1.0);
}

bool PrivacyFinding::matches(const PrivacyFinding& other, double tolerance) const
{
    return kind == other.kind && start <= other.end + tolerance && other.start <= end + tolerance
        && overlapRatio(rect, other.rect) >= sameContentOverlap;
}

CoverRegion PrivacyFinding::coverRegion(CoverRegion::Style style) const
{
    CoverRegion cover;
    cover.id = id;
    cover.start = start;
    cover.end = end;
    cover.style = style;
    if (const auto padded = paddedCoverRect(rect)) {
        cover.x = padded->x();
        cover.y = padded->y();
        cover.width = padded->width();
        cover.height = padded->height();
    } else {
        // Nowhere on the picture: an infinite rectangle cannot be saved, so
        // the cover hides everything instead of nothing.
        cover.width = 1;
        cover.height = 1;
        cover.keyframes = QList<MaskKeyframe>{{start, QRectF(0, 0, 1, 1), true}};
    }
    return cover;
}

bool PrivacyFinding::operator==(const PrivacyFinding& other) const
{
    return id == other.id && kind == other.kind && rect.x() == other.rect.x() && rect.y() == other.rect.y()
        && rect.width() == other.rect.width() && rect.height() == other.rect.height() && start == other.start
        && end == other.end && confidence == other.confidence && trackingSeed == other.trackingSeed;
}

PrivacyFinding PrivacyFinding::fromJson(const json::Node& node)
{
    return {
        .id = node.get<Uuid>("id"),
        .kind = json::readEnum<SensitiveKind>(node["kind"]),
        .rect = readRect(node["rect"]),
        .start = node.get<double>("start"),
        .end = node.get<double>("end"),
        .confidence = node.get<double>("confidence"),
        .trackingSeed = node.getOptional<MaskKeyframe>("trackingSeed"),
    };
}

void PrivacyFinding::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("id", id);
    json::writeEnum(writer, "kind", kind);
    writer.key("rect");
    writeRect(writer, rect);
    writer.field("start", start);
    writer.field("end", end);
    writer.field("confidence", confidence);
    writer.field("trackingSeed", trackingSeed);
    writer.endObject();
}

} // namespace vido
