#include "chapters/ChapterServices.h"

#include "chapters/ChapterTimeline.h"
#include "chapters/ChapterTrack.h"
#include "composition/ChapterTracks.h"
#include "composition/MediaServices.h"
#include "model/EditingProject.h"

namespace vido {

namespace {

class ProjectChapterTracks final : public ChapterTracks {
public:
    QList<ResolvedChapter> resolve(const EditingProject& project, const MediaTimeRange& range) const override
    {
        return ChapterTimeline::makeWords(project, range).resolve(project.chapters->markers);
    }

    void writeTextTracks(const QList<ResolvedChapter>& chapters, const QList<SubtitleTrack>& subtitles,
                         const QString& path, const std::optional<QString>& language) const override
    {
        ChapterTrack::write(chapters, subtitles, path, language);
    }
};

} // namespace

void installChapterServices(MediaServices& services)
{
    services.chapters = std::make_shared<ProjectChapterTracks>();
}

} // namespace vido
