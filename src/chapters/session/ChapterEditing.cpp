#include "chapters/session/ChapterEditing.h"

#include "base/Background.h"
#include "base/Error.h"
#include "chapters/ChapterGenerator.h"
#include "chapters/ChapterModel.h"
#include "chapters/ChapterTimeline.h"
#include "guides/types/StepDocument.h"
#include "platform/language/LanguageRecognizer.h"

#include <QPointer>
#include <cmath>

namespace vido {

namespace {

constexpr qsizetype recognisedWords = 160;
constexpr qsizetype maximumMarkers = 12;

QString defaultTitle(const QString& language)
{
    return StepDocument::languageOf(language) == StepDocument::Language::en ? QStringLiteral("New Chapter")
                                                                              : QStringLiteral("Neues Kapitel");
}

void storeChapters(ChapterFacet session, const ChapterDocument& document)
{
    if (session.project().chapters == document)
        return;
    EditingProject project = session.project();
    project.chapters = document;
    session.setProject(std::move(project));
}

// What a run was started from.
struct Snapshot {
    EditingProject project;
    std::optional<QString> url;
    MediaTimeRange keptRange;
    QString language;
};

bool sameEdit(const Snapshot& snapshot, const ChapterFacet& session)
{
    const EditingProject& now = session.project();
    const EditingProject& then = snapshot.project;
    return now.transcript == then.transcript && now.chapters == then.chapters
        && session.keptRange() == snapshot.keptRange && now.cuts == then.cuts && now.speed == then.speed
        && now.fillerCuts == then.fillerCuts && now.smoothSpeed == then.smoothSpeed;
}

QCoro::Task<> runGeneration(ChapterFacet session, Snapshot snapshot, std::shared_ptr<const ChapterModel> model)
{
    const QPointer<QObject> alive = session.guard();
    std::optional<ChapterDocument> document;
    std::optional<QString> failure;
    try {
        auto work = [timeline = ChapterTimeline::makeWords(snapshot.project, snapshot.keptRange),
                     language = snapshot.language, model] {
            return ChapterGenerator::generate(timeline, language, *model, {});
        };
        // Named, never a temporary inside co_await: GCC 12 destroys such temporaries twice.
        auto generating = inBackground(work, BackgroundPriority::utility);
        document = co_await std::move(generating);
    } catch (const Error& error) {
        failure = error.message();
    } catch (const std::exception& error) {
        failure = errorMessage(error);
    }
    if (!alive)
        co_return;
    if (session.url() == snapshot.url) {
        if (failure)
            session.setChapterNotice(failure);
        else if (!sameEdit(snapshot, session))
            session.setChapterNotice(
                QStringLiteral("Transkript, Kapitel oder Schnitt wurden geändert. Starte die Erstellung erneut."));
        else
            storeChapters(session, *document);
    }
    session.setChapterGenerating(false);
}

} // namespace

QString chapterLanguage(const ChapterFacet& session)
{
    const EditingProject& project = session.project();
    if (project.transcriptLanguage)
        return *project.transcriptLanguage;
    QStringList texts;
    for (const TranscriptWord& word : project.transcript.value_or(QList<TranscriptWord>{}).mid(0, recognisedWords))
        texts.append(word.text());
    return dominantLanguage(texts.join(QLatin1Char(' '))).value_or(session.defaultTranscriptionLanguage());
}

void editChapterMarker(ChapterFacet session, std::optional<Uuid> id, std::optional<double> time,
                       std::optional<QString> title)
{
    ChapterDocument document = session.project().chapters.value_or(ChapterDocument{});
    QList<ChapterMarker>& markers = document.markers;
    const auto found = id ? std::find_if(markers.begin(), markers.end(), [&](const ChapterMarker& m) { return m.id == *id; })
                          : markers.end();
    if (found != markers.end() && title)
        found->title = *title;
    if (time) {
        const ChapterTimeline timeline = ChapterTimeline::makeWords(session.project(), session.keptRange());
        QSet<Uuid> taken;
        for (const ChapterMarker& m : std::as_const(markers))
            if (!id || m.id != *id)
                taken.insert(m.wordID);
        const ChapterWord* nearest = nullptr;
        for (const ChapterWord& word : timeline.words)
            if (!nearest || std::abs(word.source - *time) < std::abs(nearest->source - *time))
                nearest = &word;
        if (nearest && !taken.contains(nearest->id)) {
            if (found != markers.end()) {
                found->wordID = nearest->id;
            } else if (markers.size() < maximumMarkers) {
                ChapterMarker marker;
                marker.wordID = nearest->id;
                marker.title = title.value_or(defaultTitle(chapterLanguage(session)));
                markers.append(marker);
            }
        }
    }
    storeChapters(session, document);
}

void addChapterAtPlayhead(ChapterFacet session)
{
    editChapterMarker(session, std::nullopt, session.position(), std::nullopt);
}

void deleteChapterMarker(ChapterFacet session, const Uuid& id)
{
    if (!session.project().chapters)
        return;
    ChapterDocument document = *session.project().chapters;
    document.markers.removeIf([&](const ChapterMarker& m) { return m.id == id; });
    storeChapters(session, document);
}

void generateChapters(ChapterFacet session, std::shared_ptr<const ChapterModel> model)
{
    const QString language = chapterLanguage(session);
    if (session.chapterGenerating() || model->availability(language) != ChapterAvailability::ready)
        return;
    Snapshot snapshot{session.project(), session.url(), session.keptRange(), language};
    session.setChapterGenerating(true);
    session.setChapterNotice(std::nullopt);
    runGeneration(session, std::move(snapshot), std::move(model));
}

} // namespace vido
