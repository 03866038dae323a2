#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <optional>

namespace vido::SafeZones {

// Fractions of a frame kept clear on each side: top and bottom of its
// height, left and right of its width.
struct Insets {
    double top = 0;
    double right = 0;
    double bottom = 0;
    double left = 0;

    // `rect` in y-up coordinates. Not clamped: insets summing to 1 or more
    // give an empty or negative size.
    QRectF safeRect(const QRectF& rect) const;
    // Bottom, top, left and right zone; the side zones lie between the others.
    QList<QRectF> zoneRects(const QRectF& rect) const;

    bool operator==(const Insets&) const = default;
};

// The short-video platforms whose controls cover a vertical video's edges.
enum class Platform { reels, tiktok, shorts };

QList<Platform> allPlatforms();
// Exact raw values only.
std::optional<Platform> platformFromRaw(const QString& raw);
QString rawValue(Platform platform);
// The platform's name, shown untranslated.
QString title(Platform platform);
Insets insets(Platform platform);

constexpr double defaultMargin = 0.07;

// Within 0.01 of 9:16 or 4:5, width ÷ height.
bool isPortraitAspect(double ratio);
// On a portrait frame each side's widest platform zone, on any other frame
// the uniform margin.
Insets combinedInsets(const QRectF& frame, double margin = defaultMargin);

} // namespace vido::SafeZones
