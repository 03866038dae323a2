#pragma once

#include "annotations/types/Annotation.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QSizeF>

#include <functional>
#include <optional>
#include <vector>

namespace vido {

// The strokes drawn on the screen during a take: the tool, the colour, the
// stroke in progress and the finished ones still shown. Finished strokes
// become annotations of the take from the moment they began.
class DrawingStrokes {
public:
    static constexpr double fadeSeconds = 0.45;
    static constexpr int maxFreehandPoints = 2048;

    // `duration`: how long a finished stroke stays; `clock`: take seconds now.
    DrawingStrokes(double duration, std::function<double()> clock);

    // A position in a view of `size`, normalised and clamped to 0 … 1.
    static AnnotationPoint point(QPointF position, QSizeF size);

    void press(AnnotationPoint point);
    // Where the picture of a view of `size` changed: the new segment of a
    // freehand stroke, the old and new place of an arrow or rectangle.
    QRegion drag(AnnotationPoint point, QSize size);
    // The finished stroke, when one was in progress.
    std::optional<Annotation> release(AnnotationPoint point);
    // Where the stroke in progress lies in a view of `size` (a release may
    // move an arrow's or a rectangle's end away from there).
    QRegion inProgress(QSize size) const { return footprint(mode_, points_, size); }

    enum class KeyResult { ignored, changed, close };
    // Escape closes; 1–5 choose the colour; f, a, r the tool.
    KeyResult key(bool escape, const QString& text);

    // Drops the strokes whose time is over; where the picture of a view of
    // `size` changed (the boxes of the fading and the dropped strokes),
    // empty when nowhere. `dropped`: the dropped strokes' boxes alone, where
    // the strokes at full strength changed.
    QRegion tick(QSize size, QRegion* dropped = nullptr);
    bool showsAnything() const { return !strokes_.empty() || strokeStart_.has_value(); }

    Annotation::Kind mode() const { return mode_; }
    uint32_t color() const { return color_; }
    const std::vector<Annotation>& strokes() const { return strokes_; }

    static double alpha(const Annotation& stroke, double now);
    // The pixels a shape may touch in a view of `size`: a few boxes along
    // its lines, so a long or hollow shape does not claim its whole box.
    static QRegion footprint(Annotation::Kind kind, const QList<AnnotationPoint>& points, QSize size);
    // Redraws `area` of two pictures of a view (RGB32, its size): `shown`,
    // every shape in its colour at full strength on black, as a window
    // without translucency shows it, no antialiasing (the edges would blend
    // with a background the screen does not have); and `owners`, at each
    // pixel the number of the shape on top there (its serial; 0: none). A
    // fade changes neither: only the alphas the numbers stand for.
    void render(QImage& shown, QImage& owners, const QRegion& area) const;
    // The alpha of each shape's number now, 0 … 255; 0 for numbers no
    // longer shown.
    std::vector<uint8_t> alphas() const;
    // The pixels of an owners picture that show (within `area`, or all):
    // those whose alpha passes a 4 × 4 ordered dither, as rectangles merged
    // along rows and down.
    static std::vector<QRect> shape(const QImage& owners, const std::vector<uint8_t>& alphas, QRect area = {});

private:
    double duration_;
    std::function<double()> clock_;
    Annotation::Kind mode_ = Annotation::Kind::freehand;
    uint32_t color_;
    QList<AnnotationPoint> points_;
    std::optional<double> strokeStart_;
    std::vector<Annotation> strokes_;
    // Each finished stroke's number in the owners picture; the stroke in
    // progress has the next.
    std::vector<uint32_t> serials_;
    uint32_t nextSerial_ = 1;
};

} // namespace vido
