#pragma once

#include "chapters/ChapterTimeline.h"
#include "model/EditingProject.h"

#include <optional>

namespace vido {

// The chapter starts of the last project asked, made again only when its
// transcript or the pieces of its range change: renaming or moving a marker
// costs no pass over the words.
class ChapterStartsCache {
public:
    const ChapterStarts& starts(const EditingProject& project, const MediaTimeRange& range);

private:
    // Shallow copies: an unchanged list compares by its shared data.
    std::optional<QList<TranscriptWord>> words_;
    QList<EditingProject::VideoSegment> segments_;
    std::optional<ChapterStarts> starts_;
};

} // namespace vido
