#include "chapters/ChapterTimeline.h"
#include "export/ExportRequest.h"

namespace vido {

QString ExportResult::chapters() const
{
    const QList<ChapterMarker> markers = project.chapters ? project.chapters->markers : QList<ChapterMarker>();
    return ChapterTimeline::listText(ChapterTimeline::makeWords(project, range).resolve(markers));
}

bool ExportResult::hasGuide() const
{
    if (project.guide)
        return !project.guide->rows.isEmpty();
    return project.steps && !project.steps->steps.isEmpty();
}

} // namespace vido
