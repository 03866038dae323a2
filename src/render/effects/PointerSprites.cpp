#include "render/effects/PointerSprites.h"

#include "render/raster/QImageConversion.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>

namespace vido {

namespace {

// The drawings use points with the origin at the bottom left and y growing
// upwards; the painter is flipped and scaled to match.
Sprite draw(int widthPoints, int heightPoints, int scale, bool antialiased,
            const std::function<void(QPainter&)>& paint)
{
    QImage bitmap(widthPoints * scale, heightPoints * scale, QImage::Format_RGBA8888_Premultiplied);
    bitmap.fill(Qt::transparent);
    {
        QPainter painter(&bitmap);
        painter.setRenderHint(QPainter::Antialiasing, antialiased);
        painter.translate(0, bitmap.height());
        painter.scale(scale, -scale);
        paint(painter);
    }
    return {imageFromQImage(bitmap), double(scale)};
}

QColor grey(double level, double alpha)
{
    return QColor::fromRgbF(float(level), float(level), float(level), float(alpha));
}

} // namespace

namespace PointerSprites {

const Sprite& classic()
{
    static const Sprite sprite = draw(32, 40, 3, true, [](QPainter& painter) {
        const QPolygonF arrow{{4, 36}, {27, 15}, {16, 14}, {21, 4}, {15, 2}, {10, 12}, {4, 5}};
        QPen pen(grey(0.1, 1), 2);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(grey(1, 1));
        painter.drawPolygon(arrow);
    });
    return sprite;
}

const Sprite& touch()
{
    static const Sprite sprite = draw(32, 40, 3, true, [](QPainter& painter) {
        painter.setPen(QPen(grey(0.08, 0.86), 2));
        painter.setBrush(grey(0.93, 0.78));
        painter.drawEllipse(QRectF(6, 20, 14, 14));
    });
    return sprite;
}

const Sprite& pixel()
{
    static const Sprite sprite = draw(32, 40, 1, false, [](QPainter& painter) {
        const QColor dark = grey(0.04, 1), light = grey(1, 1);
        for (int row = 0; row <= 10; ++row) {
            const int count = row == 10 ? 9 : std::min(row + 1, 9);
            for (int i = 0; i < count; ++i) {
                const bool edge = row == 10 || i == 0 || i == count - 1;
                painter.fillRect(QRectF(4 + 2 * i, 36 - 2 * row, 2, 2), edge ? dark : light);
            }
        }
    });
    return sprite;
}

const Sprite& clickRing()
{
    static const Sprite sprite = draw(64, 64, 3, true, [](QPainter& painter) {
        painter.setPen(QPen(QColor::fromRgbF(0.34f, 0.96f, 0.73f, 0.95f), 5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(4, 4, 56, 56));
    });
    return sprite;
}

} // namespace PointerSprites

} // namespace vido
