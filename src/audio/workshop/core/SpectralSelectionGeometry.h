#pragma once

#include "render/timing/AudioWorkshopTiming.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <optional>

namespace vido {

// Boxes in time and frequency over a lane's spectrogram, in view points:
// output time runs left to right over the viewport, frequency upward on a
// log axis from 20 Hz to min(rate / 2, 20 kHz). A view, a viewport or a
// top frequency of 20 Hz or less holds nothing and hits nothing.
struct SpectralSelectionGeometry {
    double width = 0;
    double height = 0;
    double lower = 0;
    double upper = 0;
    double rate = 0;

    double topFrequency() const { return std::min(rate / 2, 20000.0); }
    bool isUsable() const;
    double x(double output) const;
    double y(double frequency) const;
    // Positions outside the view are cut to its edges.
    double frequencyAt(double y) const;
    double timeAt(double x) const;
    // One rectangle per stretch where the box is heard; none for a box
    // without a span or a band that is not finite and positive.
    QList<QRectF> rects(const AudioSpectralRegion& region, const AudioWorkshopTiming& timing) const;
    // The box drawn on top at the point: the later in the list.
    std::optional<qsizetype> hit(const QList<AudioSpectralRegion>& regions, const AudioWorkshopTiming& timing,
                                 QPointF at) const;

    // What the end of a drag from `start` to `end` does: the selected group
    // and the boxes to hand back (moved or new).
    struct DragResult {
        std::optional<Uuid> selected;
        QList<AudioSpectralRegion> change;
    };
    DragResult endDrag(const QList<AudioSpectralRegion>& regions, const AudioWorkshopTiming& timing, QPointF start,
                       QPointF end) const;
};

} // namespace vido
