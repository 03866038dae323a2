#include "render/raster/GaussianBlur.h"
#include "render/effects/KeyboardOverlay.h"
#include "render/raster/QImageConversion.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QStringView>
#include <cmath>

namespace vido {

namespace {

constexpr double padding = 0.38;
constexpr double gap = 0.18;
constexpr double heightFactor = 1.55;
constexpr double baseline = 0.33;
constexpr int largestBitmap = 16384;
// Points are pixels on the sprite's bitmap.
constexpr int dotsPerMeterAt72Dpi = 2835;

QFont keyFont(double size)
{
    // The overlay's monospace semibold face; Qt falls back per glyph for key
    // symbols the face lacks.
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setWeight(QFont::Bold);
    font.setPointSizeF(size);
    font.setStyleHint(QFont::Monospace);
    return font;
}

QStringList keysOf(const QString& text, bool chord, KeyboardStyle::Look look)
{
    if (look != KeyboardStyle::Look::tile)
        return {text};
    if (chord)
        return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList keys;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        keys << (character == QStringLiteral(" ") ? QStringLiteral("␣") : character);
        i += length - 1;
    }
    return keys;
}

QImage blankBitmap(int width, int height)
{
    QImage image(width, height, QImage::Format_RGBA8888_Premultiplied);
    image.setDotsPerMeterX(dotsPerMeterAt72Dpi);
    image.setDotsPerMeterY(dotsPerMeterAt72Dpi);
    image.fill(Qt::transparent);
    return image;
}

void drawTexts(QImage& bitmap, const QFont& font, const QList<double>& lefts, const QStringList& keys, QColor colour,
               QPointF offset)
{
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(colour);
    const double y = bitmap.height() * (1 - baseline);
    for (qsizetype i = 0; i < keys.size(); ++i)
        painter.drawText(QPointF(lefts[i], y) + offset, keys[i]);
}

} // namespace

std::optional<Image> KeyboardOverlay::renderSprite(const QString& text, bool chord, double size,
                                                   KeyboardStyle::Look look)
{
    if (!(size > 0) || size > largestBitmap)
        return std::nullopt;
    const QFont font = keyFont(size);
    QImage probe = blankBitmap(1, 1);
    const QFontMetricsF metrics(font, &probe);
    const QStringList keys = keysOf(text, chord, look);

    QList<double> widths;
    double total = 0;
    for (const QString& key : keys) {
        widths << metrics.horizontalAdvance(key) + 2 * padding * size;
        total += widths.back();
    }
    total += gap * size * std::max<qsizetype>(keys.size() - 1, 0);
    const double width = std::max(std::ceil(total), 1.0);
    const double height = std::ceil(size * heightFactor);
    if (!(width <= largestBitmap) || !(height <= largestBitmap))
        return std::nullopt;
    QImage bitmap = blankBitmap(int(width), int(height));
    if (bitmap.isNull())
        return std::nullopt;

    QList<double> textLefts;
    double x = 0;
    {
        QPainter painter(&bitmap);
        painter.setRenderHint(QPainter::Antialiasing);
        for (double keyWidth : widths) {
            if (look != KeyboardStyle::Look::minimal) {
                const double radius = look == KeyboardStyle::Look::pill ? height / 2 : 0.2 * size;
                QPainterPath cap;
                cap.addRoundedRect(QRectF(x, 0, keyWidth, height), radius, radius);
                const int grey = look == KeyboardStyle::Look::pill ? 18 : 41; // 0.07 and 0.16
                painter.fillPath(cap, QColor(grey, grey, grey, 230));
            }
            textLefts << x + padding * size;
            x += keyWidth + gap * size;
        }
    }
    if (look == KeyboardStyle::Look::minimal) {
        // A soft dark shadow one pixel below keeps bare text readable.
        QImage shadow = blankBitmap(bitmap.width(), bitmap.height());
        drawTexts(shadow, font, textLefts, keys, QColor(0, 0, 0, 230), QPointF(0, 1));
        Image blurred = imageFromQImage(shadow);
        gaussianBlur(blurred.view(), blurred.view(), 1.5);
        bitmap = toQImage(blurred.view());
        bitmap.setDotsPerMeterX(dotsPerMeterAt72Dpi);
        bitmap.setDotsPerMeterY(dotsPerMeterAt72Dpi);
    }
    drawTexts(bitmap, font, textLefts, keys, Qt::white, {});
    return imageFromQImage(bitmap);
}

} // namespace vido
