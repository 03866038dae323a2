#pragma once

#include "composition/MovieCaptions.h"
#include "render/raster/PlacedImage.h"
#include "speech/captions/CaptionTimeline.h"
#include "speech/types/CaptionStyle.h"

#include <QCache>
#include <QFont>
#include <QRect>
#include <mutex>

namespace vido {

// The captions of one render plan drawn over its frames. Rectangles are
// canvas coordinates with y growing upwards. Each cue's sprites are drawn
// once and cached; the lock guards only the cache map, so drawing runs
// outside it and any render thread may call.
class CaptionRenderer final : public CaptionBurner {
public:
    static constexpr qint64 cacheCost = 40 << 20;
    static constexpr double popDuration = 0.15;

    CaptionRenderer(CaptionTimeline timeline, CaptionStyle style, const QRectF& canvas);

    std::optional<QString> text(double time) const override;
    void composite(ImageView frame, double time) const override;
    std::optional<QRectF> overlay(double time) const override;
    QString layoutSignature() const override;
    std::shared_ptr<const CaptionBurner> resized(QSize size) const override;

    double fontSize() const { return fontSize_; }
    const QFont& font() const { return font_; }
    // The band the captions are drawn in, whether or not a cue is shown.
    QRect captionBand() const;
    // The cue's drawing (band pixels, rows from the band's top): words up to
    // `word` (−1: none) or, `isolated`, word `word` alone. Nothing when it
    // cannot be drawn.
    std::shared_ptr<const PlacedImage> sprite(qsizetype cue, int word, bool isolated) const;
    // The word of the shown cue that is highlighted at `time`, or −1.
    int highlightedWord(const CaptionCue& cue, double time) const;

private:
    CaptionTimeline timeline_;
    CaptionStyle style_;
    QRectF canvas_;
    double fontSize_ = 0;
    QFont font_;
    QRect band_;
    mutable std::mutex cacheMutex_;
    mutable QCache<QString, std::shared_ptr<const PlacedImage>> cache_;
};

} // namespace vido
