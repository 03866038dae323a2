#include "annotations/AnnotationRasterizer.h"

#include "base/Graphemes.h"
#include "render/raster/Compositing.h"
#include "render/raster/GaussianBlur.h"
#include "render/raster/PostScriptFonts.h"
#include "render/raster/QImageConversion.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace vido {

namespace {

constexpr qsizetype maxPoints = 2048;
constexpr int maxCalloutCharacters = 160;
constexpr double maxSpriteSide = 4096;
// Text is shaped at a fixed pixel size and scaled, so its width does not
// depend on rounding the size to whole pixels.
constexpr int textPixelSize = 256;

QColor styleColour(uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

struct TextLine {
    QString text;
    QFont font;
    double scale = 0; // canvas units per font pixel
    double width = 0;
};

TextLine textLine(const Annotation& annotation, double fontSize)
{
    TextLine line;
    if (annotation.kind == Annotation::Kind::step)
        line.text = QString::number(annotation.number.value_or(1));
    else if (annotation.kind == Annotation::Kind::callout)
        line.text = firstGraphemes(annotation.text, maxCalloutCharacters);
    else
        return line;
    line.font = fontForPostScriptName(annotation.style.font, textPixelSize);
    line.scale = fontSize / textPixelSize;
    line.width = QFontMetricsF(line.font).horizontalAdvance(line.text) * line.scale;
    return line;
}

// The shape's alpha, darkened, blurred and moved down, under the shape.
void addShadow(QImage& layer, double opacity, double sigma, double drop)
{
    Image shape = imageFromQImage(layer);
    Image shadow(shape.width(), shape.height(), Image::Contents::Transparent);
    const int shift = int(std::lround(drop));
    for (int y = 0; y + shift < shape.height(); ++y) {
        const ConstImageView from = shape.view();
        ImageView to = shadow.view();
        for (int x = 0; x < shape.width(); ++x)
            to.pixel(x, y + shift).a = uint8_t(std::lround(from.pixel(x, y).a * opacity));
    }
    gaussianBlur(shadow.view(), shadow.view(), sigma);
    compositeOver(shape.view(), shadow.view());
    layer = toQImage(shadow.view()).copy();
}

void strokeArrowHead(QPainterPath& path, QPointF tip, QPointF previous, double length)
{
    const double angle = std::atan2(tip.y() - previous.y(), tip.x() - previous.x());
    for (const double side : {-0.52, 0.52}) {
        path.moveTo(tip);
        path.lineTo(tip - length * QPointF(std::cos(angle + side), std::sin(angle + side)));
    }
}

} // namespace

bool usesDarkText(uint32_t rgb)
{
    const QColor c = styleColour(rgb);
    return 0.2126 * c.red() + 0.7152 * c.green() + 0.0722 * c.blue() > 145;
}

std::optional<AnnotationSprite> rasterizeAnnotation(const Annotation& annotation, double width, double height,
                                                    double scale, double progress)
{
    using Kind = Annotation::Kind;
    const Annotation::Style& style = annotation.style;
    const QRectF canvas(0, 0, width, height);

    QList<QPointF> points;
    const qsizetype count = std::min(annotation.points.size(), maxPoints);
    if (count == 0)
        return std::nullopt;
    points.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        points.append(annotation.points[i].location(canvas));
    const QPointF first = points.first(), last = points.last();
    // QRectF::united ignores empty rectangles, so the box is gathered by hand.
    double left = first.x(), right = first.x(), bottom = first.y(), top = first.y();
    for (const QPointF& p : points) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        bottom = std::min(bottom, p.y());
        top = std::max(top, p.y());
    }
    const QRectF box(left, bottom, right - left, top - bottom);
    const QPointF middle = box.center();

    const double unit = std::max(std::min(width, height) / 1080, 0.01);
    const double lineWidth = unit * clampedStyleValue(style.stroke, 1, 80);
    const double fontSize = unit * clampedStyleValue(style.fontSize, 8, 180);
    const TextLine text = textLine(annotation, fontSize);

    double margin = std::max({8 * lineWidth, 2 * fontSize, 0.0});
    if (annotation.kind == Kind::callout)
        margin = std::max(margin, fontSize + text.width);

    const double angle = std::isfinite(annotation.rotation) ? annotation.rotation : 0;
    QTransform rotation;
    rotation.translate(middle.x(), middle.y());
    rotation.rotateRadians(angle);
    rotation.translate(-middle.x(), -middle.y());

    QRectF grown = box;
    if (annotation.kind == Kind::curvedArrow) {
        const double across = 0.35 * std::abs(last.y() - first.y());
        const double along = 0.35 * std::abs(last.x() - first.x());
        grown.adjust(-across, -along, across, along);
    }
    grown.adjust(-margin, -margin, margin, margin);
    const QRectF rotated = rotation.mapRect(grown);
    if (!std::isfinite(rotated.width()) || !std::isfinite(rotated.height()) || !std::isfinite(rotated.left())
        || !std::isfinite(rotated.top()) || std::max(std::abs(rotated.left()), std::abs(rotated.top())) > 1e9)
        return std::nullopt;
    const QRectF sprite = QRectF(rotated.toAlignedRect());
    if (sprite.isEmpty())
        return std::nullopt;

    const double pixelsPerUnit = std::min(maxSpriteSide / std::max(sprite.width(), sprite.height()), scale);
    if (!(pixelsPerUnit > 0))
        return std::nullopt;
    const int pixelWidth = std::max(1, int(std::ceil(sprite.width() * pixelsPerUnit)));
    const int pixelHeight = std::max(1, int(std::ceil(sprite.height() * pixelsPerUnit)));
    QImage layer(pixelWidth, pixelHeight, QImage::Format_RGBA8888_Premultiplied);
    if (layer.isNull())
        return std::nullopt;
    layer.fill(Qt::transparent);

    // Canvas units, y upwards, onto the bitmap's rows.
    const QTransform toPixels(pixelsPerUnit, 0, 0, -pixelsPerUnit, -sprite.left() * pixelsPerUnit,
                              pixelHeight + sprite.top() * pixelsPerUnit);
    const QColor colour = styleColour(style.rgb);
    QPen pen(colour, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const double p = std::clamp(progress, 0.0, 1.0);

    {
        QPainter painter(&layer);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setTransform(rotation * toPixels);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        switch (annotation.kind) {
        case Kind::arrow: {
            const QPointF end = first + p * (last - first);
            QPainterPath path(first);
            path.lineTo(end);
            strokeArrowHead(path, end, first, std::min(0.65 * QLineF(first, end).length(), 4 * lineWidth));
            painter.drawPath(path);
            break;
        }
        case Kind::curvedArrow: {
            const QPointF control((first.x() + last.x()) / 2 - 0.35 * (last.y() - first.y()),
                                  (first.y() + last.y()) / 2 + 0.35 * (last.x() - first.x()));
            const QPointF q0 = first + p * (control - first);
            const QPointF q1 = control + p * (last - control);
            const QPointF end = q0 + p * (q1 - q0);
            QPainterPath path(first);
            path.quadTo(q0, end);
            strokeArrowHead(path, end, q0, std::min(0.65 * QLineF(first, end).length(), 4 * lineWidth));
            painter.drawPath(path);
            break;
        }
        case Kind::rectangle:
            painter.drawRect(box);
            break;
        case Kind::roundedRectangle: {
            const double radius = 0.17 * std::min(box.width(), box.height());
            painter.drawRoundedRect(box, radius, radius);
            break;
        }
        case Kind::ellipse:
            painter.drawEllipse(box);
            break;
        case Kind::spotlight:
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            if (style.ellipticalSpotlight)
                painter.drawEllipse(box);
            else
                painter.drawRect(box);
            break;
        case Kind::callout: {
            painter.drawLine(first, last);
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            const QRectF body(first.x() - 0.4 * fontSize, first.y() - 0.7 * fontSize,
                              std::max(fontSize, 0.8 * fontSize + text.width), 1.45 * fontSize);
            painter.drawRoundedRect(body, 0.25 * fontSize, 0.25 * fontSize);
            break;
        }
        case Kind::step: {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            const double diameter = std::max(1.55 * fontSize, 0.5 * fontSize + text.width);
            painter.drawEllipse(first, diameter / 2, diameter / 2);
            break;
        }
        case Kind::freehand: {
            const qsizetype shown
                = std::min<qsizetype>(count, std::max<qsizetype>(qsizetype(std::ceil(p * count)), 1));
            if (shown > 1)
                painter.drawPolyline(points.constData(), int(shown));
            break;
        }
        }
    }

    if (style.shadow > 0 && annotation.kind != Kind::spotlight)
        addShadow(layer, std::min(style.shadow, 1.0), 0.75 * lineWidth * pixelsPerUnit,
                  0.5 * lineWidth * pixelsPerUnit);

    if (!text.text.isEmpty()) {
        const QPointF baseline = annotation.kind == Kind::callout
            ? QPointF(first.x(), first.y() - 0.25 * fontSize)
            : QPointF(first.x() - text.width / 2, first.y() - 0.32 * fontSize);
        QPainter painter(&layer);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // Flipped back at the baseline so the glyphs stand upright.
        QTransform at = QTransform::fromScale(text.scale, -text.scale) * QTransform::fromTranslate(baseline.x(), baseline.y());
        painter.setTransform(at * rotation * toPixels);
        painter.setFont(text.font);
        painter.setPen(usesDarkText(style.rgb) ? Qt::black : Qt::white);
        painter.drawText(QPointF(0, 0), text.text);
    }

    return AnnotationSprite{imageFromQImage(layer),
                            QRectF(sprite.left(), sprite.top(), pixelWidth / pixelsPerUnit,
                                   pixelHeight / pixelsPerUnit)};
}

} // namespace vido
