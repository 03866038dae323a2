#include "audio/session/AudioAnalysisPart.h"

#include "base/Error.h"
#include "composition/SessionPlayback.h"
#include "editor/session/TrimFacet.h"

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
        part->setAudioOverview(std::move(overview));
    else
        part->setAudioAnalysisError(error);
    part->setAnalyzingAudio(false);
}

} // namespace

AudioAnalysisPart::AudioAnalysisPart(SessionFacet host)
    : AudioAnalysisPart(host, Services())
{
}

AudioAnalysisPart::AudioAnalysisPart(SessionFacet host, Services services)
    : host_(host)
    , services_(std::move(services))
{
}

void AudioAnalysisPart::install(SessionFacet session, Services services)
{
    session.installPart<AudioAnalysisPart>(std::move(services));
    session.part<AudioAnalysisPart>();
}

void AudioAnalysisPart::startAudioAnalysis(const QString& movie, double length)
{
    SessionTask previous = audioAnalysisTask();
    previous.cancel();
    setAudioOverview(std::nullopt);
    setAudioAnalysisError(std::nullopt);
    setShowingSilence(false);
    setAnalyzingAudio(host_.audioTrackCount() > 0);
    if (!analyzingAudio())
        return;
    const SessionTask task = SessionTask::start();
    setAudioAnalysisTask(task);
    auto reading = services_.readAudioOverview(movie, length, task.stop.get_token());
    storeAudioOverview(host_, QPointer<AudioAnalysisPart>(this), movie, task, std::move(reading));
}

QList<AudioOverview::Pause> AudioAnalysisPart::silences() const
{
    const std::optional<AudioOverview>& overview = audioOverview();
    if (!overview || overview->pauses.isEmpty())
        return {};
    const QList<MediaTimeRange> ranges = host_.exportRanges();
    QList<AudioOverview::Pause> found;
    for (const AudioOverview::Pause& pause : overview->pauses) {
        for (const MediaTimeRange& range : ranges) {
            if (pause.start >= range.start.seconds() && pause.end <= range.end().seconds()) {
                found.append(pause);
                break;
            }
        }
    }
    return found;
}

bool AudioAnalysisPart::isSilence(double start, double end) const
{
    return silences().contains(AudioOverview::Pause{start, end});
}

void AudioAnalysisPart::previewSilence(double start, double end)
{
    if (SessionPlayback* forward = host_.playback())
        forward->previewSilence(start, end);
}

void AudioAnalysisPart::removeSilence(double start, double end)
{
    if (!isSilence(start, end))
        return;
    if (SessionPlayback* forward = host_.playback())
        forward->stopRangePreview();
    TrimFacet(host_).cutSection(CutRange{Uuid::create(), start, end});
}

void AudioAnalysisPart::movieLoaded()
{
    if (const std::optional<QString> movie = host_.url())
        startAudioAnalysis(*movie, host_.duration());
}

} // namespace vido

#include "audio/session/moc_AudioAnalysisPartState.cpp"
