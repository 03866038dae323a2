#include "model/types/CoverRegion.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace vido {

CoverRegion CoverRegion::fromJson(const json::Node& node)
{
    return {
        .id = node.get<Uuid>("id"),
        .start = node.get<double>("start"),
        .end = node.get<double>("end"),
        .x = node.get<double>("x"),
        .y = node.get<double>("y"),
        .width = node.get<double>("width"),
        .height = node.get<double>("height"),
        .style = json::readOptionalEnum<Style>(node, "style"),
        .keyframes = node.getOptional<QList<MaskKeyframe>>("keyframes"),
        .followsSourceFrames = node.getOptional<bool>("followsSourceFrames"),
        .fade = node.getOptional<double>("fade"),
    };
}

void CoverRegion::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("id", id);
    writer.field("start", start);
    writer.field("end", end);
    writer.field("x", x);
    writer.field("y", y);
    writer.field("width", width);
    writer.field("height", height);
    json::writeEnum(writer, "style", style);
    writer.field("keyframes", keyframes);
    writer.field("followsSourceFrames", followsSourceFrames);
    writer.field("fade", fade);
    writer.endObject();
}

namespace {

constexpr double sameKeyframeTime = 1e-4;

// The part of `rect` inside the unit square; empty rectangles keep their place.
QRectF clippedToUnitSquare(const QRectF& rect)
{
    const double left = std::clamp(rect.left(), 0.0, 1.0);
    const double top = std::clamp(rect.top(), 0.0, 1.0);
    const double right = std::clamp(rect.right(), 0.0, 1.0);
    const double bottom = std::clamp(rect.bottom(), 0.0, 1.0);
    return {left, top, std::max(right - left, 0.0), std::max(bottom - top, 0.0)};
}

} // namespace

MaskKeyframe CoverRegion::fixedKeyframe() const
{
    return MaskKeyframe{start, QRectF(x, y, width, height), std::nullopt};
}

QList<MaskKeyframe> CoverRegion::effectiveKeyframes() const
{
    if (keyframes && !keyframes->isEmpty())
        return *keyframes;
    return {fixedKeyframe()};
}

void CoverRegion::setKeyframe(double time, const QRectF& rect)
{
    if (!MaskKeyframe{time, rect, std::nullopt}.isFinite())
        return;
    QList<MaskKeyframe> list = keyframes.value_or(QList<MaskKeyframe>());
    if (list.isEmpty())
        list.append(fixedKeyframe());
    list.removeIf([&](const MaskKeyframe& k) { return std::abs(k.time - time) <= sameKeyframeTime; });
    list.append(MaskKeyframe{time, clippedToUnitSquare(rect), std::nullopt});
    std::stable_sort(list.begin(), list.end(),
                     [](const MaskKeyframe& a, const MaskKeyframe& b) { return a.time < b.time; });
    keyframes = list;
}

QString title(CoverRegion::Style style)
{
    switch (style) {
    case CoverRegion::Style::blur:
        return QCoreApplication::translate("CoverRegion", "Weichzeichner");
    case CoverRegion::Style::pixel:
        return QStringLiteral("Pixel");
    case CoverRegion::Style::solid:
        return QCoreApplication::translate("CoverRegion", "Fläche");
    }
    return {};
}

std::optional<QRectF> paddedCoverRect(const QRectF& rect)
{
    const QRectF upright = rect.normalized();
    const double dx = 0.08 * upright.width();
    const double dy = 0.08 * upright.height();
    const QRectF grown = upright.adjusted(-dx, -dy, dx, dy);
    const double left = std::max(grown.left(), 0.0);
    const double top = std::max(grown.top(), 0.0);
    const double right = std::min(grown.right(), 1.0);
    const double bottom = std::min(grown.bottom(), 1.0);
    if (!(left <= right && top <= bottom))
        return std::nullopt;
    return QRectF(left, top, right - left, bottom - top);
}

} // namespace vido
