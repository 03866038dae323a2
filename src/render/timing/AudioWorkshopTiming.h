#pragma once

#include "model/types/AudioSpectralRegion.h"
#include "render/timing/CursorTiming.h"

#include <QList>
#include <optional>

namespace vido {

// The placement of one audio material (a recording track, the music bed, a
// voiceover clip) on the output time line. The material's point
// `materialStart` plays at source time `offset`; `length` seconds of it are
// used, and when it `repeats` it starts again after them. Output times are
// seconds from the timeline's start.
struct AudioWorkshopTiming {
    struct Range {
        double start = 0;
        double end = 0;

        bool operator==(const Range&) const = default;
    };

    CursorTiming timeline;
    double offset = 0;
    double materialStart = 0;
    double length = 0;
    bool repeats = false;

    // With `rangeEnd`, the moment just before `output`, so that the end of a
    // range maps into the range. The end of the timeline and beyond map
    // through the source end of the last stretch.
    std::optional<double> materialTime(double output, bool rangeEnd = false) const;
    // Only the first repetition; nothing where the source moment is cut.
    std::optional<double> outputTime(double material) const;
    // The material played in the output interval: ascending and merged.
    QList<Range> materialRanges(double from, double to) const;
    // Where the material interval is heard, repetition by repetition and
    // stretch by stretch, neither sorted nor merged.
    QList<Range> outputRanges(double from, double to) const;
    // One region per material range of the selection, sharing one group.
    QList<AudioSpectralRegion> spectralRegions(double from, double to, double low, double high) const;
};

} // namespace vido
