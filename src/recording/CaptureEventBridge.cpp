#include "recording/CaptureEventBridge.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace vido {

CaptureEventBridge::CaptureEventBridge(QObject* context, CaptureOutputEvents& handler, std::shared_ptr<MicrophoneMeter> meter)
    : context_(context), handler_(handler), meter_(std::move(meter))
{
}

template <class F> void CaptureEventBridge::onMainThread(F work)
{
    // Queued on the application and checked there: posting to the recorder
    // from this thread would race with the main thread deleting it.
    CaptureOutputEvents* handler = &handler_;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [context = context_, handler, stream = stream_, work = std::move(work)] {
            if (context)
                work(*handler, stream->load());
        },
        Qt::QueuedConnection);
}

void CaptureEventBridge::recordingStarted(uint64_t stamp)
{
    // The frame's own moment is the screen's start and the input origin.
    onMainThread([stamp](CaptureOutputEvents& handler, const CaptureStream* stream) {
        handler.started(stream, double(stamp) / 1e9, stamp);
    });
}

void CaptureEventBridge::recordingFinished()
{
    onMainThread([](CaptureOutputEvents& handler, const CaptureStream* stream) { handler.finished(stream); });
}

void CaptureEventBridge::recordingFailed(const Error& error)
{
    onMainThread([text = error.message()](CaptureOutputEvents& handler, const CaptureStream* stream) {
        handler.failed(stream, text);
    });
}

void CaptureEventBridge::streamStopped(const Error& error)
{
    onMainThread([text = error.message()](CaptureOutputEvents& handler, const CaptureStream* stream) {
        handler.stopped(stream, text);
    });
}

void CaptureEventBridge::microphoneSamples(const float* samples, size_t frames, int channels)
{
    if (!meter_)
        return;
    const QByteArray data(reinterpret_cast<const char*>(samples), qsizetype(frames * size_t(channels) * sizeof(float)));
    meter_->receive(CaptureOutputType::microphone, AudioSampleBuffer{AudioSampleFormat{true, 32}, {data}});
}

} // namespace vido
