#pragma once

#include "base/Uuid.h"
#include "model/types/EnumCoding.h"

#include <QList>
#include <algorithm>
#include <cmath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <optional>

namespace vido {

// A point normalised to 0 … 1 of the anchor's rectangle, y from the top.
// Stored as given; whoever maps it clamps.
struct AnnotationPoint {
    double x = 0;
    double y = 0;

    bool operator==(const AnnotationPoint&) const = default;

    // Each coordinate clamped to 0 … 1, NaN to 0.
    static AnnotationPoint clamped(double x, double y);
    // The point in `rect` of a y-up space.
    QPointF location(const QRectF& rect) const;

    static AnnotationPoint fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

// A stored style value as drawn: NaN counts as the low end.
inline double clampedStyleValue(double value, double low, double high)
{
    return std::isnan(value) ? low : std::clamp(value, low, high);
}

// One timed shape drawn over the video.
struct Annotation {
    enum class Kind { arrow, curvedArrow, rectangle, roundedRectangle, ellipse, callout, step, spotlight, freehand };
    enum class Anchor { content, screen };
    enum class Animation { none, fade, draw };

    struct Style {
        // 0xRRGGBB; the top byte is ignored.
        uint32_t rgb = 0xFFD569;
        // Sizes in units of a frame 1080 lines high.
        double stroke = 6;
        double opacity = 1;
        double shadow = 0.5;
        QString font = QStringLiteral("HelveticaNeue-Bold");
        double fontSize = 36;
        double darkness = 0.58;
        double blur = 0;
        bool ellipticalSpotlight = true;
        Animation entrance = Animation::fade;
        Animation exit = Animation::fade;
        double transition = 0.18;

        bool operator==(const Style&) const = default;

        static Style fromJson(const json::Node& node);
        void toJson(json::Writer& writer) const;
    };

    Uuid id = Uuid::create();
    Kind kind = Kind::arrow;
    // Seconds on the timeline the renderer is driven with.
    double start = 0;
    double duration = 2;
    QList<AnnotationPoint> points;
    Anchor anchor = Anchor::content;
    Style style;
    QString text;
    // Radians about the centre of the points' bounding box.
    double rotation = 0;
    std::optional<Uuid> clickID;
    std::optional<int> number;
    std::optional<bool> hidesDuplicatedCaptions;

    bool operator==(const Annotation&) const = default;

    static Annotation fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

template <> struct EnumStrings<Annotation::Kind> {
    static constexpr std::array<EnumCase<Annotation::Kind>, 9> cases{{
        {Annotation::Kind::arrow, "arrow"},
        {Annotation::Kind::curvedArrow, "curvedArrow"},
        {Annotation::Kind::rectangle, "rectangle"},
        {Annotation::Kind::roundedRectangle, "roundedRectangle"},
        {Annotation::Kind::ellipse, "ellipse"},
        {Annotation::Kind::callout, "callout"},
        {Annotation::Kind::step, "step"},
        {Annotation::Kind::spotlight, "spotlight"},
        {Annotation::Kind::freehand, "freehand"},
    }};
};

template <> struct EnumStrings<Annotation::Anchor> {
    static constexpr std::array<EnumCase<Annotation::Anchor>, 2> cases{{
        {Annotation::Anchor::content, "content"},
        {Annotation::Anchor::screen, "screen"},
    }};
};

template <> struct EnumStrings<Annotation::Animation> {
    static constexpr std::array<EnumCase<Annotation::Animation>, 3> cases{{
        {Annotation::Animation::none, "none"},
        {Annotation::Animation::fade, "fade"},
        {Annotation::Animation::draw, "draw"},
    }};
};

} // namespace vido
