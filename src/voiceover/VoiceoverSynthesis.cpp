#include "voiceover/VoiceoverSynthesis.h"

#include "base/Cancelled.h"
#include "platform/audio/AudioOutput.h"
#include "platform/media/Resampler.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QPointer>
#include <QPromise>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <mutex>

namespace vido {

namespace {

tts::Utterance utterance(const QString& text, const QString& voiceID, float rate, float pitch)
{
    return {.text = text, .voiceID = voiceID, .rate = rate, .pitch = pitch};
}

// Mono 16-bit samples as the output plays them: stereo float at its rate.
std::vector<float> playable(const QByteArray& samples, double sampleRate)
{
    const auto* pcm = reinterpret_cast<const int16_t*>(samples.constData());
    const int frames = int(samples.size() / 2);
    std::vector<float> mono(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        mono[size_t(i)] = float(pcm[i]) / 32768.0f;
    std::vector<std::vector<float>> converted;
    media::Resampler resampler(1, int(sampleRate), AudioOutput::sampleRate);
    const float* input = mono.data();
    std::vector<float> out;
    const auto append = [&](int made) { out.insert(out.end(), converted[0].begin(), converted[0].begin() + made); };
    append(resampler.convert(&input, frames, converted));
    append(resampler.convert(nullptr, 0, converted));
    std::vector<float> stereo(out.size() * 2);
    for (size_t i = 0; i < out.size(); ++i)
        stereo[2 * i] = stereo[2 * i + 1] = out[i];
    return stereo;
}

} // namespace

VoiceoverSynthesis::VoiceoverSynthesis(std::shared_ptr<tts::SpeechSynthesizer> synthesizer,
                                       std::chrono::milliseconds watchdog, QObject* parent)
    : QObject(parent)
    , synthesizer_(std::move(synthesizer))
    , watchdog_(watchdog)
{
}

VoiceoverSynthesis::~VoiceoverSynthesis()
{
    if (sink_ && sink_->fail(std::make_exception_ptr(Cancelled())))
        synthesizer_->stop();
    silence();
}

QList<tts::Voice> VoiceoverSynthesis::voices() const { return synthesizer_->voices(); }

bool VoiceoverSynthesis::installed(const QString& voiceID) const
{
    const QList<tts::Voice> list = voices();
    return std::any_of(list.begin(), list.end(), [&](const tts::Voice& voice) { return voice.id == voiceID; });
}

QCoro::Task<VoiceoverAudioSink::Result> VoiceoverSynthesis::generate(QString text, VoiceoverSettings settings,
                                                                     QString url, std::stop_token stop)
{
    if (sink_ || !installed(settings.voiceID))
        throw Failure(Failure::Kind::voice);
    throwIfStopped(stop);
    auto sink = std::make_shared<VoiceoverAudioSink>(text, url);
    auto promise = std::make_shared<QPromise<VoiceoverAudioSink::Outcome>>();
    promise->start();
    QFuture<VoiceoverAudioSink::Outcome> future = promise->future();
    sink->setCompletion([promise](VoiceoverAudioSink::Outcome outcome) {
        promise->addResult(std::move(outcome));
        promise->finish();
    });
    sink_ = sink;
    silence();
    const bool started = synthesizer_->write(
        utterance(text, settings.voiceID, settings.rate, settings.pitch),
        {.buffer = [sink](const tts::AudioBuffer& buffer) { sink->receive(buffer); },
         .markers = [sink](const QList<tts::WordMarker>& markers) { sink->addMarkers(markers); }});
    if (!started) {
        sink_.reset();
        throw Failure(Failure::Kind::voice);
    }
    const std::weak_ptr<VoiceoverAudioSink> watched = sink;
    QTimer::singleShot(watchdog_, this, [this, watched] {
        const auto running = watched.lock();
        if (running && sink_ == running
            && running->fail(std::make_exception_ptr(Failure(Failure::Kind::noAudio))))
            synthesizer_->stop();
    });
    const QPointer<VoiceoverSynthesis> self(this);
    const std::stop_callback cancel(stop, [self, sink] {
        if (sink->fail(std::make_exception_ptr(Cancelled())) && self)
            self->synthesizer_->stop();
    });

    VoiceoverAudioSink::Outcome outcome = co_await future;
    // The engine may have gone with its sheet meanwhile.
    if (self && self->sink_ == sink)
        self->sink_.reset();
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
    co_return std::move(*outcome.result);
}

void VoiceoverSynthesis::preview(const QString& text, const QString& voiceID, float rate, float pitch)
{
    if (sink_ || !installed(voiceID))
        return;
    silence();
    const quint64 id = ++previews_;
    struct Heard {
        std::mutex lock;
        QByteArray samples;
        double sampleRate = 0;
    };
    auto heard = std::make_shared<Heard>();
    const QPointer<VoiceoverSynthesis> self(this);
    synthesizer_->write(utterance(text, voiceID, rate, pitch),
                        {.buffer = [heard, self, id](const tts::AudioBuffer& buffer) {
                             std::lock_guard guard(heard->lock);
                             if (!buffer.samples.isEmpty()) {
                                 heard->samples += buffer.samples;
                                 heard->sampleRate = buffer.sampleRate;
                                 return;
                             }
                             // Posted to the application, not to `self`: this
                             // thread may reach it while the main thread deletes it.
                             QMetaObject::invokeMethod(
                                 QCoreApplication::instance(),
                                 [self, id, samples = heard->samples, rate = heard->sampleRate] {
                                     if (self)
                                         self->play(samples, rate, id);
                                 },
                                 Qt::QueuedConnection);
                         },
                         .markers = {}});
}

void VoiceoverSynthesis::play(const QByteArray& samples, double sampleRate, quint64 preview)
{
    if (preview != previews_ || sink_ || samples.isEmpty() || !(sampleRate > 0))
        return;
    output_ = AudioOutput::open();
    if (!output_)
        return;
    auto sound = std::make_shared<std::vector<float>>(playable(samples, sampleRate));
    auto at = std::make_shared<size_t>(0);
    output_->start([sound, at](float* interleaved, int64_t frames) {
        const size_t wanted = size_t(frames) * 2;
        const size_t available = std::min(wanted, sound->size() - *at);
        std::copy_n(sound->begin() + ptrdiff_t(*at), available, interleaved);
        std::fill(interleaved + available, interleaved + wanted, 0.0f);
        *at += available;
    });
}

void VoiceoverSynthesis::silence()
{
    ++previews_;
    if (output_) {
        output_->stop();
        output_.reset();
    }
}

void VoiceoverSynthesis::stop()
{
    if (sink_) {
        if (sink_->fail(std::make_exception_ptr(Cancelled())))
            synthesizer_->stop();
        return;
    }
    silence();
    synthesizer_->stop();
}

} // namespace vido

#include "moc_VoiceoverSynthesis.cpp"
