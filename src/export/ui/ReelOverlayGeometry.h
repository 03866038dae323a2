#pragma once

#include "export/types/SafeZones.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <optional>

// Where the reel preview draws a platform's chrome over the video, and
// which of the frame's captions, camera and keystroke display it warns of.
namespace vido::ReelOverlayGeometry {

// The largest rectangle of width ÷ height `ratio` centred in `bounds`.
QRectF videoRect(double ratio, const QRectF& bounds);

// The chrome of a W × H video, in its own top-down coordinates.
struct Chrome {
    QList<QRectF> zones;
    QRectF safe;
    QPointF chevron;
    QPointF icons;
    double iconSpacing = 0;
    // The top-left corner of the caption bars.
    QPointF captionBars;
    double fontSize = 0;
};
Chrome chrome(SafeZones::Platform platform, QSizeF video);

// One item of the warning test: its rectangle in render pixels, y-up.
struct Item {
    QString label;
    std::optional<QRectF> rect;
};
// The labels of the items that reach outside the platform's safe area of a
// frame of `renderSize`, grown by one pixel, in item order.
QStringList warnedLabels(SafeZones::Platform platform, QSizeF renderSize, const QList<Item>& items);
// "In einer Bedienzone: " and the labels as a list of the current locale; empty without labels.
QString warningText(const QStringList& labels);

} // namespace vido::ReelOverlayGeometry
