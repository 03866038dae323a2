#include "base/Error.h"
#include "editor/session/EditorSession.h"

#include <QPointer>
#include <exception>

namespace vido {

namespace {

// Waits for the reading and stores its result, unless the session is gone,
// a newer start cancelled this one, or another movie has been opened.
QCoro::Task<> storeAudioOverview(QPointer<EditorSession> session, QString movie, SessionTask task,
                                 QCoro::Task<AudioOverview> reading)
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
    if (!task.running() || !session || session->url() != movie)
        co_return;
    if (overview)
        session->setAudioOverview(std::move(overview));
    else
        session->setAudioAnalysisError(error);
    session->setAnalyzingAudio(false);
}

} // namespace

void EditorSession::startAudioAnalysis(const QString& movie, double length)
{
    SessionTask previous = audioAnalysisTask();
    previous.cancel();
    setAudioOverview(std::nullopt);
    setAudioAnalysisError(std::nullopt);
    setShowingSilence(false);
    setAnalyzingAudio(audioTrackCount() > 0);
    if (!analyzingAudio())
        return;
    const SessionTask task = SessionTask::start();
    setAudioAnalysisTask(task);
    auto reading = services_.readAudioOverview(movie, length, task.stop.get_token());
    storeAudioOverview(QPointer<EditorSession>(this), movie, task, std::move(reading));
}

QList<AudioOverview::Pause> EditorSession::silences() const
{
    const std::optional<AudioOverview>& overview = audioOverview();
    if (!overview || overview->pauses.isEmpty())
        return {};
    const QList<MediaTimeRange> ranges = exportRanges();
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

bool EditorSession::isSilence(double start, double end) const
{
    return silences().contains(AudioOverview::Pause{start, end});
}

void EditorSession::previewSilence(double start, double end)
{
    if (SessionPlayback* forward = playback())
        forward->previewSilence(start, end);
}

void EditorSession::removeSilence(double start, double end)
{
    if (!isSilence(start, end))
        return;
    if (SessionPlayback* forward = playback())
        forward->stopRangePreview();
    cutSection(CutRange{Uuid::create(), start, end});
}

} // namespace vido
