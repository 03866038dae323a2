#pragma once

#include "render/timing/CursorTiming.h"

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <optional>
#include <stop_token>

namespace vido {

class CameraMaskCache;

// minX, minY, width and height each a + fraction × (b − a).
QRectF lerpRect(const QRectF& a, const QRectF& b, double fraction);

// Where the person is in the camera picture over the output time of one
// render plan: one box per 0.12 s, fractions of the camera frame with y up,
// smoothed by a critically damped spring so a cut-out glides instead of
// jumping with every gesture. Immutable once built.
class PersonFraming {
public:
    static constexpr double interval = 0.12;
    static constexpr qsizetype maxBoxes = 220000;

    // Samples the cache's mattes at every interval of `timing`'s output.
    // A stop request ends sampling early; the boxes made so far stay.
    PersonFraming(const CameraMaskCache& cache, const CursorTiming& timing, std::stop_token stop = {});

    // The box blended between the two samples around `outputTime`; before
    // the first the first, past the last the last. Not a number counts as 0.
    QRectF box(double outputTime) const;
    const QList<QRectF>& boxes() const { return boxes_; }

    // The box of the opaque bytes (≥ 151) of a matte of width × height bytes,
    // rows from the top, read on a grid of about 110 pixels along the shorter
    // side; none when they span no more than one grid row or column.
    static std::optional<QRectF> rasterBounds(const QByteArray& raster, int width, int height);

    bool operator==(const PersonFraming&) const = default;

private:
    QList<QRectF> boxes_;
};

} // namespace vido
