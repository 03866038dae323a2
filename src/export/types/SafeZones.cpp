#include "export/types/SafeZones.h"

#include <algorithm>
#include <cmath>

namespace vido::SafeZones {

namespace {

struct PlatformRow {
    Platform platform;
    const char* raw;
    const char* title;
    Insets insets;
};

constexpr PlatformRow platforms[] = {
    {Platform::reels, "reels", "Instagram Reels", {0.14, 0.19, 0.35, 0.08}},
    {Platform::tiktok, "tiktok", "TikTok", {0.12, 0.17, 0.31, 0.07}},
    {Platform::shorts, "shorts", "YouTube Shorts", {0.11, 0.16, 0.29, 0.06}},
};

const PlatformRow& row(Platform platform)
{
    return *std::find_if(std::begin(platforms), std::end(platforms),
                         [platform](const PlatformRow& r) { return r.platform == platform; });
}

} // namespace

QRectF Insets::safeRect(const QRectF& rect) const
{
    return {rect.left() + left * rect.width(), rect.top() + bottom * rect.height(),
            rect.width() * (1 - left - right), rect.height() * (1 - top - bottom)};
}

QList<QRectF> Insets::zoneRects(const QRectF& rect) const
{
    // y-up: QRectF's top() is the minimum y, bottom() the maximum.
    const QRectF safe = safeRect(rect);
    return {
        QRectF(rect.left(), rect.top(), rect.width(), safe.top() - rect.top()),
        QRectF(rect.left(), safe.bottom(), rect.width(), rect.bottom() - safe.bottom()),
        QRectF(rect.left(), safe.top(), safe.left() - rect.left(), safe.height()),
        QRectF(safe.right(), safe.top(), rect.right() - safe.right(), safe.height()),
    };
}

QList<Platform> allPlatforms()
{
    return {Platform::reels, Platform::tiktok, Platform::shorts};
}

std::optional<Platform> platformFromRaw(const QString& raw)
{
    for (const PlatformRow& r : platforms) {
        if (raw == QLatin1String(r.raw))
            return r.platform;
    }
    return std::nullopt;
}

QString rawValue(Platform platform)
{
    return QString::fromLatin1(row(platform).raw);
}

QString title(Platform platform)
{
    return QString::fromLatin1(row(platform).title);
}

Insets insets(Platform platform)
{
    return row(platform).insets;
}

bool isPortraitAspect(double ratio)
{
    return std::min(std::abs(ratio - 9.0 / 16), std::abs(ratio - 4.0 / 5)) < 0.01;
}

Insets combinedInsets(const QRectF& frame, double margin)
{
    if (!isPortraitAspect(frame.width() / std::max(frame.height(), 1.0)))
        return {margin, margin, margin, margin};
    Insets result;
    for (const PlatformRow& r : platforms) {
        result.top = std::max(result.top, r.insets.top);
        result.right = std::max(result.right, r.insets.right);
        result.bottom = std::max(result.bottom, r.insets.bottom);
        result.left = std::max(result.left, r.insets.left);
    }
    return result;
}

} // namespace vido::SafeZones
