#include "chapters/ChapterStartsCache.h"

namespace vido {

const ChapterStarts& ChapterStartsCache::starts(const EditingProject& project, const MediaTimeRange& range)
{
    QList<EditingProject::VideoSegment> segments = project.videoSegments(range);
    if (!starts_ || segments != segments_ || project.transcript != words_) {
        starts_ = ChapterStarts::of(project, range);
        segments_ = std::move(segments);
        words_ = project.transcript;
    }
    return *starts_;
}

} // namespace vido
