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
    // empty when nowhere.
    QRegion tick(QSize size);
    bool showsAnything() const { return !strokes_.empty() || strokeStart_.has_value(); }

    Annotation::Kind mode() const { return mode_; }
    uint32_t color() const { return color_; }
    const std::vector<Annotation>& strokes() const { return strokes_; }

    static double alpha(const Annotation& stroke, double now);
    // The pixels a shape may touch in a view of `size`: a few boxes along
    // its lines, so a long or hollow shape does not claim its whole box.
    static QRegion footprint(Annotation::Kind kind, const QList<AnnotationPoint>& points, QSize size);
    // Every shape in its colour, its alpha the shape's fade, no antialiasing
    // (the edges would blend with a background the screen does not have).
    // Premultiplied: painting into it is many times faster.
    QImage render(QSize size) const;
    // Redraws `area` of a picture `render` made, the rest left as it is;
    // with `opaque` (RGB32, the same size) there too, every shape at full
    // strength, as a window without translucency shows them.
    void render(QImage& picture, const QRegion& area, QImage* opaque = nullptr) const;
    // The pixels of a rendered picture that show (within `area`, or all):
    // those whose alpha passes a 4 × 4 ordered dither, as rectangles merged
    // along rows and down.
    static std::vector<QRect> shape(const QImage& picture, QRect area = {});

private:
    double duration_;
    std::function<double()> clock_;
    Annotation::Kind mode_ = Annotation::Kind::freehand;
    uint32_t color_;
    QList<AnnotationPoint> points_;
    std::optional<double> strokeStart_;
    std::vector<Annotation> strokes_;
};

} // namespace vido
