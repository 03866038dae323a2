#include "guides/session/StepInspection.h"

#include "base/Background.h"
#include "base/Error.h"
#include "chapters/ChapterAvailability.h"
#include "guides/StepBuilder.h"
#include "guides/StepWordingImprove.h"

namespace vido {

const QString StepInspection::rejectedNotice =
    QStringLiteral("Die Vorlage enthält die verlässlichen Angaben zu diesem Schritt.");

StepInspection::StepInspection(SessionFacet session, Models models, QObject* parent)
    : QObject(parent)
    , session_(session)
    , models_(std::move(models))
{
    if (session_.project().steps)
        shownLanguage_ = session_.project().steps->language;
    session_.onUrlChanged(this, [this] { loadEventTimes(); });
    // A switch of the step language, from this tab or the palette, ends the notice.
    session_.onProjectChanged(this, [this] {
        const std::optional<StepDocument>& steps = session_.project().steps;
        if (steps && steps->language != shownLanguage_) {
            shownLanguage_ = steps->language;
            notice_.reset();
        }
        emit changed();
    });
}

StepInspection::~StepInspection() { *alive_ = false; }

QList<StepInspection::Row> StepInspection::rows() const
{
    QList<Row> rows;
    const std::optional<StepDocument>& document = session_.project().steps;
    if (!document)
        return rows;
    rows.reserve(document->steps.size());
    for (const RecordedStep& step : document->steps)
        rows.append(rowFor(step, eventTimes_));
    return rows;
}

StepInspection::Row StepInspection::rowFor(const RecordedStep& step, const QHash<Uuid, double>& eventTimes)
{
    Row row;
    row.step = step;
    row.id = step.id();
    row.heading = step.kind == RecordedStep::Kind::heading;
    if (!step.events.isEmpty()) {
        const auto found = eventTimes.constFind(step.events.first());
        if (found != eventTimes.constEnd())
            row.time = *found;
    }
    const bool clicked = step.kind == RecordedStep::Kind::click || step.kind == RecordedStep::Kind::doubleClick;
    row.canImprove = !row.heading && row.time && clicked;
    row.canRestore = !row.heading && step.improved.has_value();
    return row;
}

StepDocument::Language StepInspection::language() const
{
    return session_.project().steps ? session_.project().steps->language : shownLanguage_;
}

void StepInspection::loadEventTimes()
{
    const quint64 load = ++loads_;
    const std::optional<InputRecording> input = session_.project().input;
    const auto build = [input] {
        QHash<Uuid, double> times;
        if (!input)
            return times;
        for (const RecordedInputEvent& event : input->events)
            if (event.id && !times.contains(*event.id))
                times.insert(*event.id, event.seconds);
        return times;
    };
    [](StepInspection* self, std::shared_ptr<bool> alive, quint64 load, decltype(build) work) -> QCoro::Task<> {
        QHash<Uuid, double> times = co_await inBackground(work, BackgroundPriority::utility);
        if (!*alive || load != self->loads_)
            co_return;
        self->eventTimes_ = std::move(times);
        emit self->changed();
    }(this, alive_, load, build);
}

bool setStepLanguage(SessionFacet session, StepDocument::Language language)
{
    const EditingProject& project = session.project();
    if ((project.steps && project.steps->language == language) || !project.input)
        return false;
    EditingProject copy = project;
    copy.steps = StepBuilder::document(copy.input, language);
    session.setProject(copy);
    return true;
}

void StepInspection::setLanguage(StepDocument::Language language)
{
    if (!setStepLanguage(session_, language))
        return;
    notice_.reset();
    emit changed();
}

void StepInspection::restoreTemplate(const QString& stepID)
{
    if (!session_.project().steps)
        return;
    EditingProject copy = session_.project();
    for (RecordedStep& step : copy.steps->steps) {
        if (step.id() != stepID)
            continue;
        step.improved.reset();
        session_.setProject(copy);
        return;
    }
}

QCoro::Task<> StepInspection::improveWording(RecordedStep step, StepDocument::Language language, double time)
{
    const std::shared_ptr<bool> alive = alive_;
    const QString code = QString::fromLatin1(rawValue(language));
    const std::shared_ptr<const ChapterModel> availability = models_.availability();
    const ChapterAvailability state = availability ? availability->availability(code)
                                                   : ChapterAvailability::unsupportedDevice;
    if (state != ChapterAvailability::ready) {
        notice_ = chapterAvailabilityMessage(state);
        emit changed();
        co_return;
    }
    const std::optional<QString> url = session_.url();
    const QList<TranscriptWord> transcript = session_.project().transcript.value_or(QList<TranscriptWord>());
    working_ = step.id();
    notice_.reset();
    emit changed();

    const std::shared_ptr<const StepLanguageModel> model = models_.wording();
    const auto ask = [step, transcript, language, model, time] {
        return StepWording::improve(step, transcript, language, *model, time);
    };
    std::optional<QString> sentence;
    std::optional<QString> failure;
    try {
        sentence = co_await inBackground(ask, BackgroundPriority::interactive);
    } catch (const Error& error) {
        failure = error.message();
    } catch (const std::exception& error) {
        failure = errorMessage(error);
    }
    if (!*alive)
        co_return;
    if (failure) {
        notice_ = failure;
        working_.reset();
        emit changed();
        co_return;
    }
    // The project may have changed meanwhile: the result must still fit it.
    const EditingProject& project = session_.project();
    const bool fits = session_.url() == url && project.steps && project.steps->language == language
        && project.steps->steps.contains(step);
    if (fits && !sentence) {
        notice_ = rejectedNotice;
    } else if (fits) {
        EditingProject copy = project;
        for (RecordedStep& stored : copy.steps->steps) {
            if (stored == step) {
                stored.improved = sentence;
                break;
            }
        }
        session_.setProject(copy);
    }
    working_.reset();
    emit changed();
}

} // namespace vido

#include "moc_StepInspection.cpp"
