#pragma once

#include "model/types/TranscriptWord.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <stop_token>

namespace vido {

// The speech recognition the editor session asks for; the speech subsystem
// implements it and the application installs it.
class SessionSpeech {
public:
    // Called on any thread: a model download's fraction while `downloading`,
    // else the transcription's, 0…1.
    using Progress = std::function<void(bool downloading, double fraction)>;
    // Asks the user, on the main thread, whether a speech model may be downloaded.
    using Consent = std::function<QCoro::Task<bool>(QString language)>;

    virtual ~SessionSpeech() = default;

    // The words of audio track `track` of `movie`, ascending by start; none
    // when nothing was said. Throws Error with the German text, or
    // Cancelled once `stop` is requested or the user declines a download.
    virtual QCoro::Task<QList<TranscriptWord>> transcribe(QString movie, int track, QString language, double duration,
                                                          Consent consent, Progress progress, std::stop_token stop) = 0;
    // The language offered first wherever speech is concerned.
    virtual QString defaultLanguage() const = 0;
};

} // namespace vido
