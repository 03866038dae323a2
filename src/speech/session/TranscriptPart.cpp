#include "speech/session/TranscriptPart.h"

#include "base/Cancelled.h"
#include "base/Error.h"
#include "platform/language/LanguageNames.h"

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>

namespace vido {

namespace {

QString transcriptTr(const char* text) { return QCoreApplication::translate("EditorSession", text); }

QCoro::Task<bool> askForDownload(QPointer<TranscriptPart> part, QString language)
{
    if (!part)
        co_return false;
    auto asking = part->confirmSpeechModelDownload(language);
    const bool allowed = co_await asking;
    co_return allowed;
}

// Stores the words of one request, or its message, unless the session is
// gone or the request is no longer the current one.
QCoro::Task<> finishTranscription(TranscriptFacet host, QPointer<TranscriptPart> part, QString movie, int track,
                                  QString language, SessionTask task, Uuid request,
                                  QCoro::Task<QList<TranscriptWord>> recognising)
{
    std::optional<QList<TranscriptWord>> words;
    std::optional<QString> failure;
    bool cancelled = false;
    try {
        words = co_await std::move(recognising);
    } catch (const Cancelled&) {
        cancelled = true;
    } catch (const Error& error) {
        failure = error.message();
    } catch (const std::exception& error) {
        failure = errorMessage(error);
    }
    if (!part)
        co_return;
    if (words) {
        // A result for another movie leaves the task to the next opening's reset.
        if (!task.running() || host.url() != movie || part->transcriptRequest() != request)
            co_return;
        if (words->isEmpty()) {
            part->setTranscriptMessage(transcriptTr("Auf dieser Tonspur wurde keine Sprache erkannt."));
        } else {
            EditingProject edited = host.project();
            edited.replaceTranscript(std::move(*words));
            edited.transcriptLanguage = language;
            edited.transcriptTrack = track;
            host.setProject(std::move(edited));
        }
    } else {
        if (part->transcriptRequest() != request)
            co_return;
        cancelled = cancelled || !task.running();
    }
    part->setTranscriptProgress(std::nullopt);
    part->setTranscriptTask({});
    if (failure && !cancelled)
        part->setTranscriptMessage(failure);
}

} // namespace

TranscriptPart::TranscriptPart(SessionFacet host)
    : host_(host)
{
}

QString TranscriptPart::defaultTranscriptionLanguage() const
{
    const std::shared_ptr<SessionSpeech> speech = host_.speech();
    return speech ? speech->defaultLanguage() : QStringLiteral("en-US");
}

int TranscriptPart::transcriptionTrack() const
{
    const EditingProject& edited = host_.project();
    const int64_t stored = edited.transcriptTrack.value_or(edited.microphoneTrack.value_or(0));
    const int64_t last = std::max(host_.audioTrackCount() - 1, 0);
    return int(std::min(stored, last));
}

void TranscriptPart::transcribe(const QString& language, int track)
{
    const std::optional<QString> movie = host_.url();
    const std::shared_ptr<SessionSpeech> speech = host_.speech();
    if (!movie || transcriptTask().running() || host_.busy() || !speech)
        return;
    const double length = host_.duration();
    const Uuid request = Uuid::create();
    setTranscriptRequest(request);
    setTranscriptProgress(0.0);
    setTranscriptMessage(std::nullopt);
    const SessionTask task = SessionTask::start();
    setTranscriptTask(task);

    const QPointer<TranscriptPart> self(this);
    SessionSpeech::Consent consent = [self](QString language) { return askForDownload(self, std::move(language)); };
    SessionSpeech::Progress progress = [self, request](bool downloading, double fraction) {
        // From the recogniser's thread to the main thread.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, request, downloading, fraction] {
                if (self)
                    self->updateTranscriptionProgress(downloading, fraction, request);
            },
            Qt::QueuedConnection);
    };
    auto recognising = speech->transcribe(*movie, track, language, length, std::move(consent), std::move(progress),
                                          task.stop.get_token());
    finishTranscription(host_, self, *movie, track, language, task, request, std::move(recognising));
}

void TranscriptPart::updateTranscriptionProgress(bool downloading, double fraction, const Uuid& request)
{
    if (transcriptRequest() != request)
        return;
    setTranscriptDownloading(downloading);
    setTranscriptProgress(fraction);
}

QCoro::Task<bool> TranscriptPart::confirmSpeechModelDownload(QString language)
{
    Alert alert{.message = transcriptTr("Sprachmodell für ") + languageDisplayName(language) + transcriptTr(" laden?"),
                .informativeText = transcriptTr("Die Downloadgröße ist vorab nicht bekannt. Nach dem Download wird "
                                                "die Tonspur lokal transkribiert."),
                .buttons = {transcriptTr("Laden"), transcriptTr("Abbrechen")}};
    auto asking = host_.confirmOnWindow(std::move(alert));
    const int answer = co_await asking;
    co_return answer == firstButtonResponse;
}

void TranscriptPart::correctWord(const Uuid& id, const QString& text)
{
    const std::optional<QList<TranscriptWord>>& words = host_.project().transcript;
    if (!words || words->isEmpty())
        return;
    const auto found = std::find_if(words->begin(), words->end(), [&](const TranscriptWord& w) { return w.id == id; });
    if (found == words->end())
        return;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    EditingProject edited = host_.project();
    TranscriptWord& word = (*edited.transcript)[found - words->begin()];
    word.correctedText = trimmed == word.originalText ? std::nullopt : std::optional(trimmed);
    host_.setProject(std::move(edited));
}

void TranscriptPart::cutRanges(const QList<std::pair<double, double>>& ranges)
{
    if (ranges.isEmpty() || host_.busy())
        return;
    const EditingProject& current = host_.project();
    std::optional<EditingProject> edited = current.addingCuts(ranges, host_.keptRange());
    if (!edited) {
        setTranscriptMessage(host_.keepOneSectionText());
        return;
    }
    // Ranges outside the export cut nothing: no empty list, no undo step.
    if (edited->cuts.value_or(QList<CutRange>()) == current.cuts.value_or(QList<CutRange>()))
        edited->cuts = current.cuts;
    host_.pause();
    host_.setProject(std::move(*edited));
    setTranscriptMessage(std::nullopt);
}

void TranscriptPart::cancelSpeechTasks()
{
    fillerTask_.cancel();
    setFillerSuggestions({});
    setAnalyzingFillers(false);
    setTranscriptDownloading(false);
    transcriptRequest_.reset();
    transcriptTask_.cancel();
    transcriptTask_ = {};
    setTranscriptProgress(std::nullopt);
}

void TranscriptPart::documentClosing()
{
    cancelSpeechTasks();
    setShowingTranscript(false);
    setTranscriptMessage(std::nullopt);
}

bool TranscriptPart::analysing() const { return transcriptTask().running(); }

} // namespace vido

#include "speech/session/moc_TranscriptPartState.cpp"
