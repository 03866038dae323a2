#pragma once

#include "base/Uuid.h"
#include "model/types/EnumCoding.h"
#include "model/types/LoupeOptions.h"

#include <QString>
#include <optional>

namespace vido {

// One zoom of the picture, held from `start` for `duration` seconds.
struct ZoomSegment {
    enum class Style { fullscreen, loupe };
    enum class Easing { slow, mellow, quick, rapid };

    Uuid id = Uuid::create();
    double start = 0;
    double duration = 0;
    double x = 0;
    double y = 0;
    double magnification = 1.65;
    // Absent counts as mellow.
    std::optional<Easing> easing;
    bool enabled = false;
    // "click", "keyboard", "manual", or absent for zooms older than the field.
    std::optional<QString> source;
    // Absent counts as full screen.
    std::optional<Style> style;
    std::optional<LoupeOptions> loupe;

    Style resolvedStyle() const { return style.value_or(Style::fullscreen); }

    // "automatisch (Tippen)", "manuell gesetzt" or "automatisch (Klick)"; a
    // zoom without a source counts as a click zoom.
    QString sourceLabel() const;
    // "Tippen", "Manuell" or "Klick".
    QString shortSourceLabel() const;
    // The magnification shown (a loupe's own, else the zoom's) with two
    // fraction digits in the current locale, then "×".
    QString scaleLabel() const;

    // Style, easing and magnification of a new zoom; a loupe also magnifies
    // its lens by at least 1.5.
    void applyZoomSettings(Style newStyle, Easing newEasing, double strength);

    bool operator==(const ZoomSegment&) const = default;

    static ZoomSegment fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

QString title(ZoomSegment::Style style);
QString title(ZoomSegment::Easing easing);
// Seconds the zoom camera takes to move into the zoom and out again.
double transitionDuration(ZoomSegment::Easing easing);

template <> struct EnumStrings<ZoomSegment::Style> {
    static constexpr std::array<EnumCase<ZoomSegment::Style>, 2> cases{{
        {ZoomSegment::Style::fullscreen, "fullscreen"},
        {ZoomSegment::Style::loupe, "loupe"},
    }};
};

// Stored capitalised, unlike every other enumeration.
template <> struct EnumStrings<ZoomSegment::Easing> {
    static constexpr std::array<EnumCase<ZoomSegment::Easing>, 4> cases{{
        {ZoomSegment::Easing::slow, "Slow"},
        {ZoomSegment::Easing::mellow, "Mellow"},
        {ZoomSegment::Easing::quick, "Quick"},
        {ZoomSegment::Easing::rapid, "Rapid"},
    }};
};

} // namespace vido
