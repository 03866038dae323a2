#pragma once

#include "audio/engine/types/AudioOverview.h"
#include "base/Uuid.h"

#include <QList>
#include <QString>
#include <optional>

namespace vido {
struct EditingProject;
struct ZoomSegment;
}

// What the painted rows draw, as values: every x is CW × t / D.
namespace vido::LaneDrawings {

struct Band {
    double x = 0;
    double width = 0;
    bool operator==(const Band&) const = default;
};

struct Label {
    Band band;
    QString text;
    bool operator==(const Label&) const = default;
};

// The kept parts of inPoint…outPoint, without a minimum width.
QList<Band> exportBands(const EditingProject& project, double outPoint, double contentWidth, double duration);
// Labelled speed sections only, each at least 1 wide.
QList<Label> speedLabels(const EditingProject& project, double contentWidth, double duration);
// One x per distinct split point strictly inside the duration, ascending.
QList<double> splitMarks(const EditingProject& project, double contentWidth, double duration);
// Pauses, each at least 1 wide.
QList<Band> pauseBands(const QList<AudioOverview::Pause>& pauses, double contentWidth, double duration);

struct WaveColumn {
    double x = 0;
    double halfHeight = 0;
    bool operator==(const WaveColumn&) const = default;
};

// At most one column per unit of width, each the maximum of its peaks.
QList<WaveColumn> waveformColumns(const QList<float>& peaks, double width, double height);

// The zoom a tap at x selects: the last listed one that holds the time.
std::optional<Uuid> zoomAt(const QList<ZoomSegment>& zooms, double x, double contentWidth, double duration);

} // namespace vido::LaneDrawings
