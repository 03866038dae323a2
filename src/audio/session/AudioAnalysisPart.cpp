#include "audio/session/AudioAnalysisPart.h"

#include "base/Error.h"

#include <QPointer>
#include <exception>

namespace vido {

namespace {

// Waits for the reading and stores its result, unless the session is gone,
// a newer start cancelled this one, or another movie has been opened.
QCoro::Task<> storeAudioOverview(AudioAnalysisFacet host, QPointer<AudioAnalysisPart> part, QString movie,
                                 SessionTask task, QCoro::Task<AudioOverview> reading)
{
    std::optional<AudioOverview> overview;
    QString error;
    try {
        overview = co_await std::move(reading);
    } catch (const Error& failure) {
        error = failure.message();
    } catch (const std::exception& failure) {
        error = errorMessage(failure);
    }
    if (!task.running() || !part || host.url() != movie)
        co_return;
    if (overview)
        host.setAudioOverview(std::move(overview));
    else
        part->setAudioAnalysisError(error);
    part->setAnalyzingAudio(false);
}

} // namespace

AudioAnalysisPart::AudioAnalysisPart(SessionFacet host)
    : host_(host)
{
}

void AudioAnalysisPart::startAudioAnalysis(const QString& movie, double length)
{
    SessionTask previous = audioAnalysisTask();
    previous.cancel();
    host_.setAudioOverview(std::nullopt);
    setAudioAnalysisError(std::nullopt);
    setShowingSilence(false);
    setAnalyzingAudio(host_.audioTrackCount() > 0);
    if (!analyzingAudio())
        return;
    const SessionTask task = SessionTask::start();
    setAudioAnalysisTask(task);
    auto reading = host_.readAudioOverview(movie, length, task.stop.get_token());
    storeAudioOverview(host_, QPointer<AudioAnalysisPart>(this), movie, task, std::move(reading));
}

void AudioAnalysisPart::movieLoaded()
{
    if (const std::optional<QString> movie = host_.url())
        startAudioAnalysis(*movie, host_.duration());
}

} // namespace vido

#include "audio/session/moc_AudioAnalysisPartState.cpp"
