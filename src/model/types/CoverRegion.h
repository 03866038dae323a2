#pragma once

#include "base/Uuid.h"
#include "model/types/EnumCoding.h"
#include "model/types/MaskKeyframe.h"

#include <QList>
#include <QString>
#include <optional>

namespace vido {

// A rectangle of the picture hidden for privacy from `start` to `end`
// (normalised, origin top-left).
struct CoverRegion {
    enum class Style { blur, pixel, solid };

    Uuid id = Uuid::create();
    double start = 0;
    double end = 0;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    // Absent is drawn as solid.
    std::optional<Style> style;
    // Absent or empty: the fixed rectangle.
    std::optional<QList<MaskKeyframe>> keyframes;
    std::optional<bool> followsSourceFrames;
    // Seconds of fade before `start` and after `end`; absent or 0: none.
    std::optional<double> fade;

    // The fixed rectangle as one keyframe at the start.
    MaskKeyframe fixedKeyframe() const;
    // The keyframes, or the fixed rectangle alone when there are none.
    QList<MaskKeyframe> effectiveKeyframes() const;
    // Puts the cover at `rect`, clipped to the unit square, at `time`, in place
    // of keyframes within 1e-4 s of it; a fixed cover first gets a keyframe
    // at its start. Numbers that are not finite change nothing.
    void setKeyframe(double time, const QRectF& rect);

    bool operator==(const CoverRegion&) const = default;

    static CoverRegion fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

QString title(CoverRegion::Style style);

// Detected text's rectangle grown by 8 % of its size on every side and clipped
// to the unit square; none when nothing of it lies inside the square.
std::optional<QRectF> paddedCoverRect(const QRectF& rect);

template <> struct EnumStrings<CoverRegion::Style> {
    static constexpr std::array<EnumCase<CoverRegion::Style>, 3> cases{{
        {CoverRegion::Style::blur, "blur"},
        {CoverRegion::Style::pixel, "pixel"},
        {CoverRegion::Style::solid, "solid"},
    }};
};

} // namespace vido
