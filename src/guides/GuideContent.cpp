#include "guides/GuideContent.h"

#include "model/EditingProject.h"

namespace vido {

namespace {

uint32_t tintOf(const std::optional<VideoFraming>& framing)
{
    if (!framing)
        return 0x5741AD;
    switch (framing->backdrop) {
    case VideoFraming::Backdrop::black:
        return 0x22262E;
    case VideoFraming::Backdrop::slate:
        return 0x41556D;
    case VideoFraming::Backdrop::teal:
        return 0x087F76;
    case VideoFraming::Backdrop::sunset:
        return 0xB44D28;
    case VideoFraming::Backdrop::violet:
    case VideoFraming::Backdrop::nebula:
    case VideoFraming::Backdrop::image:
        break;
    }
    return 0x5741AD;
}

} // namespace

GuideContent::GuideContent(const EditingProject& project, const QString& fallbackTitle, double duration)
    : title(fallbackTitle)
    , tint(tintOf(project.framing))
{
    if (project.chapters) {
        for (const QString& chapterTitle : project.chapters->titles) {
            if (!chapterTitle.isEmpty()) {
                title = chapterTitle;
                break;
            }
        }
        introduction = project.chapters->shortDescription;
    }
    language = project.steps ? project.steps->language
                             : StepDocument::languageOf(project.transcriptLanguage.value_or(QString()));
    if (project.framing)
        logo = project.framing->logo;

    // Pointers, not copies: the sheet builds this on every edit.
    QHash<Uuid, const RecordedInputEvent*> events;
    if (project.input) {
        events.reserve(project.input->events.size());
        for (const RecordedInputEvent& event : project.input->events)
            if (event.id && !events.contains(*event.id))
                events.insert(*event.id, &event);
    }
    const QList<GuideRow> rows = project.guide ? project.guide->rows
                                 : project.steps ? GuideDocument::rowsFrom(project.steps->steps)
                                                 : QList<GuideRow>();
    int counter = 0;
    for (const GuideRow& row : rows) {
        if (row.heading) {
            parts.append({.text = row.text, .number = std::nullopt, .image = std::nullopt});
            continue;
        }
        ++counter;
        parts.append({.text = row.text, .number = counter, .image = GuideImagePlan(row, events, counter, duration)});
    }
}

} // namespace vido
