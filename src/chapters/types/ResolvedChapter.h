#pragma once

#include "chapters/types/ChapterMarker.h"

namespace vido {

// A marker placed on the output timeline; the first chapter starts at 0.
struct ResolvedChapter {
    ChapterMarker marker;
    double start = 0;

    // "1:15" below an hour, "1:02:05" from an hour on; whole seconds, rounded down.
    QString timeLabel() const;

    bool operator==(const ResolvedChapter&) const = default;
};

} // namespace vido
