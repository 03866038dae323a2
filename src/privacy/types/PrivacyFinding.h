#pragma once

#include "base/Uuid.h"
#include "model/types/CoverRegion.h"
#include "model/types/MaskKeyframe.h"
#include "privacy/types/SensitiveKind.h"

#include <QRectF>
#include <optional>

namespace vido {

// One place of the recording that may show something private: what, where
// (normalised, y downwards), when (seconds of the recording) and how sure
// the recognition was.
struct PrivacyFinding {
    Uuid id = Uuid::create();
    SensitiveKind kind = SensitiveKind::email;
    QRectF rect;
    double start = 0;
    double end = 0;
    double confidence = 0;
    // The most confident sighting, where tracking of its cover begins.
    std::optional<MaskKeyframe> trackingSeed{};

    QString maskedLabel() const { return vido::maskedLabel(kind); }

    // The intersection's area over the smaller area (at least 1e-6); 0 when
    // the rectangles do not overlap with some area.
    static double overlapRatio(const QRectF& a, const QRectF& b);
    // Same kind, times within `tolerance` seconds, overlap at least 0.48.
    bool matches(const PrivacyFinding& other, double tolerance) const;
    // A cover with the finding's id and times over its padded rectangle;
    // a rectangle wholly outside the frame hides the whole frame instead.
    CoverRegion coverRegion(CoverRegion::Style style) const;

    bool operator==(const PrivacyFinding& other) const;

    static PrivacyFinding fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

} // namespace vido
