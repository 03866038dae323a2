#include "speech/captions/CaptionRenderer.h"

#include "composition/RenderTiming.h"
#include "export/types/SafeZones.h"
#include "render/raster/Compositing.h"
#include "render/timing/CursorTiming.h"
#include "speech/captions/CaptionFont.h"
#include "speech/captions/CaptionSprite.h"

#include <algorithm>
#include <cmath>

namespace vido {

namespace {

constexpr double startTolerance = 0.00001;

double sizeFactor(double size) { return fieldOf(&CaptionStyle::size).bounded(size); }

// The sprite's place in frame rows, its band at `bandTop`.
QPoint frameOrigin(const PlacedImage& sprite, const QRect& band, int bandTop)
{
    return sprite.origin + QPoint(band.x(), bandTop);
}

void compositeAt(const PlacedImage& sprite, QPoint origin, ImageView frame)
{
    const QRect area = QRect(origin, QSize(sprite.image.width(), sprite.image.height())) & frame.rect();
    if (area.isEmpty())
        return;
    compositeOver(sprite.image.view(area.translated(-origin)), frame.sub(area));
}

} // namespace

CaptionRenderer::CaptionRenderer(CaptionTimeline timeline, CaptionStyle style, const QRectF& canvas)
    : timeline_(std::move(timeline))
    , style_(std::move(style))
    , canvas_(canvas)
    , fontSize_(std::min(canvas.width(), canvas.height()) * 0.047 * sizeFactor(style_.size))
    , font_(CaptionFont::resolve(style_.font, fontSize_).font)
    , cache_(cacheCost)
{
    const double w = canvas.width(), h = canvas.height();
    const SafeZones::Insets insets = SafeZones::combinedInsets(canvas);
    const double height = std::ceil(fontSize_ * 2.9);
    double offset = insets.bottom * h;
    if (style_.position == CaptionStyle::Position::center)
        offset = (insets.bottom * h + h - insets.top * h - height) / 2;
    else if (style_.position == CaptionStyle::Position::top)
        offset = h - insets.top * h - height;
    const auto whole = [](double v) { return std::isfinite(v) ? int(std::clamp(v, -1e9, 1e9)) : 0; };
    band_ = QRect(whole(canvas.x() + std::round(insets.left * w)), whole(canvas.y() + std::round(offset)),
                  whole(std::floor(w - insets.left * w - insets.right * w)), whole(height));
}

QRect CaptionRenderer::captionBand() const { return band_; }

std::optional<QString> CaptionRenderer::text(double time) const
{
    const auto index = timeline_.cueIndex(time);
    if (!index)
        return std::nullopt;
    return timeline_.cues[*index].text();
}

std::optional<QRectF> CaptionRenderer::overlay(double time) const
{
    if (!timeline_.cueIndex(time))
        return std::nullopt;
    return QRectF(band_);
}

QString CaptionRenderer::layoutSignature() const
{
    QStringList cues;
    for (const CaptionCue& cue : timeline_.cues)
        cues.append(QString::fromLatin1(formatTimingNumber(cue.start) + ',' + formatTimingNumber(cue.end)));
    const std::string_view position = rawValue(style_.position);
    return QString::fromLatin1(position.data(), qsizetype(position.size())) + QLatin1Char('|')
        + QString::fromLatin1(formatTimingNumber(fontSize_)) + QLatin1Char('|') + cues.join(QLatin1Char(';'));
}

std::shared_ptr<const CaptionBurner> CaptionRenderer::resized(QSize size) const
{
    return std::make_shared<const CaptionRenderer>(timeline_, style_, QRectF(QPointF(0, 0), QSizeF(size)));
}

int CaptionRenderer::highlightedWord(const CaptionCue& cue, double time) const
{
    if (style_.look != CaptionStyle::Look::karaoke && style_.look != CaptionStyle::Look::pop)
        return -1;
    for (qsizetype m = cue.words.size() - 1; m >= 0; --m) {
        if (cue.words[m].start <= time + startTolerance)
            return int(m);
    }
    return -1;
}

std::shared_ptr<const PlacedImage> CaptionRenderer::sprite(qsizetype cue, int word, bool isolated) const
{
    const QString key = QString::number(cue) + QLatin1Char(':') + QString::number(word)
        + (isolated ? QStringLiteral(":true") : QStringLiteral(":false"));
    {
        std::lock_guard lock(cacheMutex_);
        if (const auto* cached = cache_.object(key))
            return *cached;
    }
    auto drawn = drawCaptionSprite({.cue = &timeline_.cues[cue],
                                    .style = &style_,
                                    .font = font_,
                                    .fontSize = fontSize_,
                                    .band = band_.size(),
                                    .word = word,
                                    .isolated = isolated});
    if (!drawn)
        return nullptr;
    auto image = std::make_shared<const PlacedImage>(std::move(*drawn));
    // The whole band bitmap was drawn, whatever the crop kept.
    const qint64 cost = qint64(std::max(1, band_.width())) * std::max(1, band_.height()) * 4;
    std::lock_guard lock(cacheMutex_);
    cache_.insert(key, new std::shared_ptr<const PlacedImage>(image), cost);
    return image;
}

void CaptionRenderer::composite(ImageView frame, double time) const
{
    const auto index = timeline_.cueIndex(time);
    if (!index)
        return;
    const CaptionCue& cue = timeline_.cues[*index];
    const int m = highlightedWord(cue, time);
    // Canvas rows run downwards from the canvas's top edge.
    const int bandTop = int(std::lround(canvas_.y() + canvas_.height())) - band_.y() - band_.height();

    if (style_.look == CaptionStyle::Look::pop && m >= 0) {
        const double p = std::max(0.0, (time - std::max(cue.start, cue.words[m].start)) / popDuration);
        if (p < 1) {
            const auto base = sprite(*index, m - 1, false);
            const auto word = sprite(*index, m, true);
            if (base && word) {
                compositeAt(*base, frameOrigin(*base, band_, bandTop), frame);
                const double s = 0.7 + 0.3 * springEase(p);
                const QPoint at = frameOrigin(*word, band_, bandTop);
                const QRectF extent(at, QSizeF(word->image.width(), word->image.height()));
                const QPointF q = extent.isEmpty() ? QPointF(band_.x() + band_.width() / 2.0,
                                                             bandTop + band_.height() / 2.0)
                                                   : extent.center();
                const PlacedImage grown = placeImage(
                    word->image.view(), {s, s, s * at.x() + (1 - s) * q.x(), s * at.y() + (1 - s) * q.y()});
                compositeOver(grown, frame, frame.rect());
                return;
            }
        }
    }
    if (const auto plain = sprite(*index, m, false))
        compositeAt(*plain, frameOrigin(*plain, band_, bandTop), frame);
}

} // namespace vido
