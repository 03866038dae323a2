#pragma once

#include "annotations/types/Annotation.h"
#include "model/EditingProject.h"
#include "render/timing/CursorTiming.h"

#include <QList>
#include <QSet>

namespace vido {

// One rendered annotation as the lane shows it, in lane points.
struct AnnotationLaneBlock {
    Uuid id;
    QString title;
    // What assistive technology reads: the annotation's text, else the title.
    QString hint;
    double x = 0;
    double width = 0;
    bool selected = false;
    // The resolved output start and duration the block was laid out with.
    double start = 0;
    double duration = 0;
};

// `width` points stand for `duration` source seconds. A lane with no
// usable duration shows nothing.
QList<AnnotationLaneBlock> annotationLaneBlocks(const QList<Annotation>& resolved, const CursorTiming& timing,
                                                const QSet<Uuid>& selection, double width, double duration);

// Source seconds an annotation's end snaps to, earlier ones winning ties:
// recorded clicks, stored clicks, then each zoom's start and end.
QList<double> annotationSnapTimes(const EditingProject& project);

// A resize drag on the end handle of a block.
struct AnnotationResize {
    double start = 0;         // output start of the block
    double duration = 0;      // output duration of the block
    double dragDuration = 0;  // its duration when the drag began
    double translation = 0;   // points moved since the drag began
};
// The new output duration, at least 0.1 s and never past the output's end.
double resizedAnnotationDuration(const AnnotationResize& resize, const CursorTiming& timing,
                                 const QList<double>& snapTimes, double width, double duration);

// Where a click on a block puts the playhead: the annotation's middle, in source seconds.
double annotationMiddle(const AnnotationLaneBlock& block, const CursorTiming& timing);

} // namespace vido
