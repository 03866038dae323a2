#include "base/Cancelled.h"
#include "base/Error.h"
#include "editor/session/EditorSession.h"
#include "platform/language/LanguageNames.h"

#include <QCoreApplication>
#include <QPointer>

namespace vido {

namespace {

QString noSpeechText()
{
    return QCoreApplication::translate("EditorSession", "Auf dieser Tonspur wurde keine Sprache erkannt.");
}

QCoro::Task<bool> askForDownload(QPointer<EditorSession> session, QString language)
{
    if (!session)
        co_return false;
    auto asking = session->confirmSpeechModelDownload(language);
    const bool allowed = co_await asking;
    co_return allowed;
}

// Stores the words of one request, or its message, unless the session is
// gone or the request is no longer the current one.
QCoro::Task<> finishTranscription(QPointer<EditorSession> session, QString movie, int track, QString language,
                                  SessionTask task, Uuid request, QCoro::Task<QList<TranscriptWord>> recognising)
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
    if (!session)
        co_return;
    if (words) {
        // A result for another movie leaves the task to the next opening's reset.
        if (!task.running() || session->url() != movie || session->transcriptRequest() != request)
            co_return;
        if (words->isEmpty()) {
            session->setTranscriptMessage(noSpeechText());
        } else {
            EditingProject edited = session->project();
            edited.replaceTranscript(std::move(*words));
            edited.transcriptLanguage = language;
            edited.transcriptTrack = track;
            session->setProject(std::move(edited));
        }
    } else {
        if (session->transcriptRequest() != request)
            co_return;
        cancelled = cancelled || !task.running();
    }
    session->setTranscriptProgress(std::nullopt);
    session->setTranscriptTask({});
    if (failure && !cancelled)
        session->setTranscriptMessage(failure);
}

} // namespace

QString EditorSession::defaultTranscriptionLanguage() const
{
    return services_.speech ? services_.speech->defaultLanguage() : QStringLiteral("en-US");
}

void EditorSession::transcribe(const QString& language, int track)
{
    const std::optional<QString> movie = EditorSessionState::url();
    if (!movie || transcriptTask().running() || busy() || !services_.speech)
        return;
    const double length = duration();
    const Uuid request = Uuid::create();
    setTranscriptRequest(request);
    setTranscriptProgress(0.0);
    setTranscriptMessage(std::nullopt);
    const SessionTask task = SessionTask::start();
    setTranscriptTask(task);

    const QPointer<EditorSession> self(this);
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
    auto recognising = services_.speech->transcribe(*movie, track, language, length, std::move(consent),
                                                    std::move(progress), task.stop.get_token());
    finishTranscription(self, *movie, track, language, task, request, std::move(recognising));
}

void EditorSession::updateTranscriptionProgress(bool downloading, double fraction, const Uuid& request)
{
    if (transcriptRequest() != request)
        return;
    setTranscriptDownloading(downloading);
    setTranscriptProgress(fraction);
}

QCoro::Task<bool> EditorSession::confirmSpeechModelDownload(QString language)
{
    Alert alert{.message = tr("Sprachmodell für ") + languageDisplayName(language) + tr(" laden?"),
                .informativeText = tr("Die Downloadgröße ist vorab nicht bekannt. Nach dem Download wird die Tonspur "
                                      "lokal transkribiert."),
                .buttons = {tr("Laden"), tr("Abbrechen")}};
    auto asking = services_.confirmOnWindow(std::move(alert));
    const int answer = co_await asking;
    co_return answer == firstButtonResponse;
}

void EditorSession::correctWord(const Uuid& id, const QString& text)
{
    const std::optional<QList<TranscriptWord>>& words = project().transcript;
    if (!words || words->isEmpty())
        return;
    const auto found = std::find_if(words->begin(), words->end(), [&](const TranscriptWord& w) { return w.id == id; });
    if (found == words->end())
        return;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    EditingProject edited = project();
    TranscriptWord& word = (*edited.transcript)[found - words->begin()];
    word.correctedText = trimmed == word.originalText ? std::nullopt : std::optional(trimmed);
    setProject(std::move(edited));
}

void EditorSession::cancelSpeechTasks()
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

} // namespace vido
