#include "speech/session/EditorSpeechService.h"

#include "base/Cancelled.h"
#include "base/Background.h"
#include "speech/transcription/EditorSpeech.h"

#include <QCoreApplication>
#include <chrono>
#include <future>

namespace vido {

namespace {

using Answer = std::shared_ptr<std::promise<bool>>;

QCoro::Task<> deliverConsent(SessionSpeech::Consent consent, QString language, Answer answer)
{
    bool allowed = false;
    try {
        auto asking = consent(language);
        allowed = co_await asking;
    } catch (...) {
        // An answer that never came is no permission.
    }
    answer->set_value(allowed);
}

// Asks on the main thread and waits on the engine's thread for the answer.
bool askFromWorker(const SessionSpeech::Consent& consent, const QString& language, const std::stop_token& stop)
{
    const Answer answer = std::make_shared<std::promise<bool>>();
    std::future<bool> answered = answer->get_future();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [consent, language, answer] { deliverConsent(consent, language, answer); },
        Qt::QueuedConnection);
    while (answered.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
        throwIfStopped(stop);
    return answered.get();
}

} // namespace

EditorSpeechService::EditorSpeechService()
    : EditorSpeechService([] { return EditorSpeech::engine(); })
{
}

EditorSpeechService::EditorSpeechService(EngineMaker makeEngine)
    : makeEngine_(std::move(makeEngine))
{
}

QCoro::Task<QList<TranscriptWord>> EditorSpeechService::transcribe(QString movie, int track, QString language,
                                                                   double duration, Consent consent,
                                                                   Progress progress, std::stop_token stop)
{
    auto work = [makeEngine = makeEngine_, request = TranscriptionRequest{movie, track, language, duration}, consent,
                 progress, working = stop] {
        const std::unique_ptr<TranscriptionEngine> engine = makeEngine();
        const TranscriptionConsent ask = [&consent, &working](const QString& language) {
            return askFromWorker(consent, language, working);
        };
        return EditorSpeech::transcribe(*engine, request, ask, progress, working);
    };
    auto recognising = inBackground(work, BackgroundPriority::utility);
    co_return co_await std::move(recognising);
}

QString EditorSpeechService::defaultLanguage() const { return EditorSpeech::defaultLanguage(); }

} // namespace vido
