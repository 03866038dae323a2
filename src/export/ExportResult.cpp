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
    if (project.guide) {
        const json::Document document = json::Document::parse(project.guide->encoded());
        const json::Node guide = document.root();
        const auto rows = guide.isObject() ? guide.find("rows") : std::nullopt;
        return rows && rows->isArray() && rows->size() > 0;
    }
    return project.steps && !project.steps->steps.isEmpty();
}

} // namespace vido
