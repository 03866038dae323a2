#include "input/SystemCursorCache.h"

#include "base/Sha256.h"

#include <QBuffer>
#include <QImageWriter>
#include <charconv>
#include <cmath>

namespace vido {

namespace {

constexpr int largestSide = 512;
constexpr double pixelsPerPoint = 3;

// A metric as the identifier spells it: the shortest text that reads back
// to the same value, whole numbers with ".0".
QByteArray metricText(double value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    QByteArray result(text, end - text);
    if (result.indexOf('.') < 0 && result.indexOf('e') < 0 && result.indexOf('n') < 0)
        result += ".0";
    return result;
}

} // namespace

QString SystemCursorCache::identifier(const CursorSprite& sprite)
{
    const QByteArray metrics = metricText(sprite.width) + ',' + metricText(sprite.height) + ','
        + metricText(sprite.hotX) + ',' + metricText(sprite.hotY);
    return sha256Hex(sprite.png.value_or(QByteArray()) + metrics);
}

std::optional<SystemCursorCache::Capture> SystemCursorCache::captureSystemCursor(SystemCursor& cursor)
{
    const auto serial = cursor.currentSerial();
    if (!serial)
        return std::nullopt;
    if (serial == previous_)
        return captured_;
    const auto image = cursor.image();
    if (!image)
        return std::nullopt;
    // A cursor that fails to capture is not tried again while it stays current.
    previous_ = image->serial;
    captured_ = capture(*image);
    return captured_;
}

std::optional<SystemCursorCache::Capture> SystemCursorCache::capture(const CursorImage& cursor)
{
    const int w = cursor.image.width();
    const int h = cursor.image.height();
    if (w <= 0 || h <= 0 || w > largestSide || h > largestSide)
        return std::nullopt;
    const int pw = int(std::ceil(pixelsPerPoint * w));
    const int ph = int(std::ceil(pixelsPerPoint * h));
    const QImage scaled = cursor.image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                              .scaled(pw, ph, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (scaled.isNull() || !QImageWriter(&buffer, "png").write(scaled))
        return std::nullopt;
    CursorSprite sprite{ png, double(w), double(h), double(cursor.hotX), double(cursor.hotY) };
    return Capture{ identifier(sprite), sprite };
}

} // namespace vido
