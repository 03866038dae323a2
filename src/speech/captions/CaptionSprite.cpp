#include "speech/captions/CaptionSprite.h"

#include "render/raster/Compositing.h"
#include "render/raster/GaussianBlur.h"
#include "render/raster/QImageConversion.h"

#include <QPainter>
#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace vido {

namespace {

// Points are pixels on a bitmap of 72 dots per inch.
constexpr int dotsPerMeterAt72Dpi = 2835;
constexpr int largestBitmap = 16384;

QColor colourOf(const SrgbColor& colour, double alpha = 1)
{
    const auto unit = [](double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); };
    return QColor::fromRgbF(float(unit(colour.red)), float(unit(colour.green)), float(unit(colour.blue)),
                            float(alpha));
}

QImage blankBitmap(QSize size)
{
    QImage image(size, QImage::Format_RGBA8888_Premultiplied);
    if (image.isNull())
        return image;
    image.setDotsPerMeterX(dotsPerMeterAt72Dpi);
    image.setDotsPerMeterY(dotsPerMeterAt72Dpi);
    image.fill(Qt::transparent);
    return image;
}

QRect outwards(const QRectF& r)
{
    const int left = int(std::floor(r.left())), top = int(std::floor(r.top()));
    return QRect(QPoint(left, top), QPoint(int(std::ceil(r.right())) - 1, int(std::ceil(r.bottom())) - 1));
}

// One line's text with a colour (and outline) per word.
struct LineText {
    struct Word {
        int start = 0;
        int length = 0;
        QColor colour;
        bool outlined = false;
    };
    QString text;
    QList<Word> words;
    // The isolated word's characters, when it is on this line.
    std::optional<std::pair<int, int>> isolatedRange;
};

LineText lineText(const QList<CaptionCue::Word>& line, int firstIndex, const CaptionSpriteRequest& request,
                  bool outline)
{
    const CaptionStyle& style = *request.style;
    LineText result;
    for (qsizetype j = 0; j < line.size(); ++j) {
        const int g = firstIndex + int(j);
        if (j > 0)
            result.text += QLatin1Char(' ');
        const QString word = style.uppercase ? line[j].text.toUpper() : line[j].text;
        bool visible = true;
        QColor colour = colourOf(style.color);
        switch (style.look) {
        case CaptionStyle::Look::pop:
            visible = request.isolated ? g == request.word : g <= request.word;
            break;
        case CaptionStyle::Look::karaoke:
            if (g == request.word)
                colour = colourOf(style.accent);
            break;
        case CaptionStyle::Look::classic:
        case CaptionStyle::Look::minimal:
            break;
        }
        const int start = int(result.text.size());
        // Hidden words keep their place, so lines and boxes never shift.
        if (visible)
            result.words.append({start, int(word.size()), colour, outline});
        if (request.isolated && g == request.word)
            result.isolatedRange = {start, start + int(word.size())};
        result.text += word;
    }
    return result;
}

// The words as glyph outlines, filled and then stroked centred on their
// edges. Outlines, unlike the glyph cache, come out the same whatever the
// process drew before.
void drawWords(QPainter& painter, const QTextLine& textLine, const LineText& line, const QPen& outline)
{
    for (const LineText::Word& word : line.words) {
        QPainterPath path;
        for (const QGlyphRun& run : textLine.glyphRuns(word.start, word.length)) {
            const QRawFont font = run.rawFont();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
                path.addPath(font.pathForGlyph(glyphs[i]).translated(positions[i]));
        }
        path.setFillRule(Qt::WindingFill);
        painter.fillPath(path, word.colour);
        if (word.outlined)
            painter.strokePath(path, outline);
    }
}

// The minimal look's soft shadow under the drawn text.
Image withShadow(const QImage& text, double fontSize)
{
    Image layer = imageFromQImage(text);
    Image shadow = layer.clone();
    applyColorMatrix(shadow.view(), ColorMatrix::tint(0, 0, 0));
    scaleAlpha(shadow.view(), 0.85);
    gaussianBlur(shadow.view(), shadow.view(), 0.12 * fontSize / 2);
    Image result(layer.width(), layer.height(), Image::Contents::Transparent);
    const int dy = int(std::lround(0.045 * fontSize));
    const QRect below = result.rect() & result.rect().translated(0, dy);
    copyPixels(shadow.view(below.translated(0, -dy)), result.view(below));
    compositeOver(layer.view(), result.view());
    return result;
}

} // namespace

std::optional<PlacedImage> drawCaptionSprite(const CaptionSpriteRequest& request)
{
    const CaptionCue& cue = *request.cue;
    const CaptionStyle& style = *request.style;
    const QSize size(std::max(1, request.band.width()), std::max(1, request.band.height()));
    if (size.width() > largestBitmap || size.height() > largestBitmap)
        return std::nullopt;
    QImage bitmap = blankBitmap(size);
    if (bitmap.isNull())
        return std::nullopt;
    const bool minimal = style.look == CaptionStyle::Look::minimal;
    QImage textLayer = minimal ? blankBitmap(size) : QImage();
    if (minimal && textLayer.isNull())
        return std::nullopt;

    const double fs = request.fontSize;
    const double w = size.width(), h = size.height();
    const double lineHeight = 1.18 * fs;
    const qsizetype n = cue.lines.size();
    // Rows from the band's top: the first line's baseline centres the block.
    const double firstBaseline = h - (h / 2 + lineHeight * double(n - 1) / 2 - 0.32 * fs);
    QFont font = request.font;
    font.setPointSizeF(fs);
    // Hinted advances depend on which glyphs the process drew before; a
    // sprite must not.
    font.setHintingPreference(QFont::PreferNoHinting);
    const double opacity = boundedMember(style, &CaptionStyle::opacity);
    const double outline = boundedMember(style, &CaptionStyle::outline);
    const QPen outlinePen(QColor::fromRgbF(0, 0, 0, 0.94f), outline / 100 * fs);

    QRectF used;
    std::optional<QRectF> wordRect;
    {
        // One painter per bitmap: the minimal look's text goes to a layer of its own.
        QPainter boxes(&bitmap);
        boxes.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        std::optional<QPainter> layerPainter;
        if (minimal) {
            layerPainter.emplace(&textLayer);
            layerPainter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        }
        QPainter& text = minimal ? *layerPainter : boxes;
        int firstIndex = 0;
        for (qsizetype k = 0; k < n; ++k) {
            const QList<CaptionCue::Word>& words = cue.lines[k];
            const LineText line = lineText(words, firstIndex, request, outline > 0);
            firstIndex += int(words.size());

            QTextLayout layout(line.text, font, &bitmap);
            QTextOption option;
            option.setWrapMode(QTextOption::NoWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            QTextLine textLine = layout.createLine();
            if (textLine.isValid())
                textLine.setLineWidth(1e6);
            layout.endLayout();
            if (!textLine.isValid())
                continue;

            const double natural = textLine.naturalTextWidth();
            const double f = std::min(1.0, (w - 0.68 * fs) / std::max(natural, 1.0));
            const double drawn = natural * f;
            const double x = (w - drawn) / 2;
            const double y = firstBaseline + double(k) * lineHeight;
            if (!request.isolated && !minimal) {
                QPainterPath box;
                box.addRoundedRect(QRectF(x - 0.34 * fs, y - 0.88 * fs, drawn + 0.68 * fs, 1.18 * fs), 0.17 * fs,
                                   0.17 * fs);
                boxes.fillPath(box, QColor::fromRgbF(0, 0, 0, float(opacity)));
            }
            used |= QRectF(x - 0.34 * fs, y - 1.02 * fs, drawn + 0.68 * fs, 1.5 * fs);

            text.save();
            text.translate(x, y);
            text.scale(f, 1);
            text.translate(0, -textLine.ascent());
            drawWords(text, textLine, line, outlinePen);
            text.restore();

            if (line.isolatedRange) {
                const double o1 = textLine.cursorToX(line.isolatedRange->first);
                const double o2 = textLine.cursorToX(line.isolatedRange->second);
                wordRect = QRectF(x + f * std::min(o1, o2) - 0.34 * fs, y - 0.86 * fs,
                                  0.68 * fs + f * std::abs(o2 - o1), 1.18 * fs);
            }
        }
    }

    Image drawn = imageFromQImage(bitmap);
    if (minimal)
        compositeOver(withShadow(textLayer, fs).view(), drawn.view());
    const QRect crop = outwards(wordRect.value_or(used)) & drawn.rect();
    if (crop.isEmpty())
        return PlacedImage{std::move(drawn), QPoint(0, 0)};
    Image cropped(crop.width(), crop.height());
    copyPixels(drawn.view(crop), cropped.view());
    return PlacedImage{std::move(cropped), crop.topLeft()};
}

} // namespace vido
