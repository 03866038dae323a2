#include "platform/capture/X11CaptureStream.h"

#include <QCoreApplication>

namespace vido {

X11CaptureStream::X11CaptureStream(const CaptureFilter& filter, const StreamConfiguration& configuration,
                                   const QString& file, CaptureStreamEvents& events)
    : events_(events)
{
    const int tracks = int(configuration.capturesAudio) + int(configuration.capturesMicrophone);
    SegmentWriter::Listener listener;
    listener.started = [this](uint64_t stamp) { events_.recordingStarted(stamp); };
    listener.failed = [this](const Error& error) {
        events_.recordingFailed(error);
        std::lock_guard lock(mutex_);
        if (!ending_) {
            ending_ = true;
            finisher_ = std::thread([this] { finish(); });
        }
    };
    writer_ = std::make_unique<SegmentWriter>(
        SegmentWriter::Options{file, configuration.size, configuration.framesPerSecond, configuration.codec, tracks},
        std::move(listener));

    const Error soundLost(QCoreApplication::translate("X11CaptureStream", "Der Tondienst ist nicht mehr erreichbar."));
    int track = 0;
    if (configuration.capturesAudio) {
        const int index = track++;
        system_ = std::make_unique<PulseAudioSource>(
            QStringLiteral("@DEFAULT_MONITOR@"),
            [this, index](std::vector<float> samples, uint64_t stamp) { writer_->pushAudio(index, std::move(samples), stamp); },
            [this, soundLost] { sourceLost(soundLost); });
    }
    if (configuration.capturesMicrophone) {
        const int index = track++;
        microphone_ = std::make_unique<PulseAudioSource>(
            configuration.microphoneID,
            [this, index](std::vector<float> samples, uint64_t stamp) {
                events_.microphoneSamples(samples.data(), samples.size() / SegmentWriter::channels, SegmentWriter::channels);
                writer_->pushAudio(index, std::move(samples), stamp);
            },
            [this, soundLost] { sourceLost(soundLost); });
    }
    grabber_ = std::make_unique<ScreenGrabber>(
        ScreenGrabber::Options{filter, configuration.sourceRect, configuration.framesPerSecond, configuration.showsCursor,
                               configuration.showMouseClicks},
        [this](std::shared_ptr<CapturedFrame> frame) { writer_->pushVideo(std::move(frame)); },
        [this](const Error& error) { sourceLost(error); });
}

X11CaptureStream::~X11CaptureStream()
{
    stop();
    if (finisher_.joinable())
        finisher_.join();
}

void X11CaptureStream::stop()
{
    std::lock_guard lock(mutex_);
    if (ending_)
        return;
    ending_ = true;
    finisher_ = std::thread([this] { finish(); });
}

uint64_t X11CaptureStream::droppedFrames() const
{
    return writer_->droppedFrames() + grabber_->missedFrames();
}

void X11CaptureStream::sourceLost(const Error& error)
{
    {
        std::lock_guard lock(mutex_);
        if (lostReported_ || ending_)
            return;
        lostReported_ = true;
    }
    events_.streamStopped(error);
    stop();
}

void X11CaptureStream::finish()
{
    // The last frame first, then the sound up to the end of that frame, so
    // the tracks end together. The server hands sound over a fragment or more
    // after it was taken, and a busy machine holds it and the writer back for
    // seconds: the sources record on until the writer has placed sound up to
    // the end (up to five seconds; not at all after a lost source, which hands
    // nothing more). The stamps of the last fragments cannot tell that, as a
    // read held up between the latency and the clock stamps its fragment late.
    grabber_->stop();
    bool lost = false;
    {
        std::lock_guard lock(mutex_);
        lost = lostReported_;
    }
    if (const std::optional<uint64_t> videoEnd = writer_->videoEnd(); videoEnd && !lost)
        writer_->waitForSound(*videoEnd, std::chrono::seconds(5));
    if (system_)
        system_->stop();
    if (microphone_)
        microphone_->stop();
    if (writer_->finish())
        events_.recordingFinished();
}

} // namespace vido
