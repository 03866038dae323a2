#include "platform/tts/EspeakSynthesizer.h"

#include <espeak-ng/speak_lib.h>

#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

namespace vido::tts {

// One utterance on its way through the worker thread.
struct EspeakJob {
    Utterance utterance;
    SpeechSynthesizer::Callbacks callbacks;
    // UTF-16 offset of every code point of the text, and of its end.
    std::vector<qsizetype> utf16Offsets;
    double sampleRate = 0;
    std::atomic<bool> stopped = false;
};

namespace {

// espeak-ng keeps all its state in the process: every call takes this lock.
std::mutex& libraryLock()
{
    static std::mutex lock;
    return lock;
}

QThreadPool& worker()
{
    static QThreadPool* const pool = [] {
        auto* threads = new QThreadPool;
        threads->setMaxThreadCount(1);
        threads->setExpiryTimeout(-1);
        return threads;
    }();
    return *pool;
}

// The job the synthesis callback serves; only the worker thread synthesises.
thread_local EspeakJob* currentJob = nullptr;

// Returning 1 makes espeak-ng end the synthesis.
int deliver(short* wav, int numsamples, espeak_EVENT* events)
{
    EspeakJob* job = currentJob;
    if (!job || job->stopped)
        return 1;
    QList<WordMarker> markers;
    const auto codePoints = qsizetype(job->utf16Offsets.size()) - 1;
    for (espeak_EVENT* event = events; event && event->type != espeakEVENT_LIST_TERMINATED; ++event) {
        if (event->type != espeakEVENT_WORD)
            continue;
        // Positions count code points from 1. A word after an opening quote
        // comes with length 0: it still covers the character it starts at.
        const qsizetype first = std::clamp<qsizetype>(event->text_position - 1, 0, codePoints);
        const qsizetype last = std::clamp<qsizetype>(first + std::max(event->length, 1), first, codePoints);
        const qsizetype location = job->utf16Offsets[size_t(first)];
        markers.append({location, job->utf16Offsets[size_t(last)] - location, int64_t(event->sample) * 2});
    }
    if (!markers.isEmpty() && job->callbacks.markers)
        job->callbacks.markers(markers);
    if (wav && numsamples > 0) {
        AudioBuffer buffer;
        buffer.sampleRate = job->sampleRate;
        buffer.samples = QByteArray(reinterpret_cast<const char*>(wav), qsizetype(numsamples) * 2);
        job->callbacks.buffer(buffer);
    }
    return job->stopped ? 1 : 0;
}

// The library's sample rate; 0 when it cannot start. Lock held.
int initialized()
{
    static const int rate = [] {
        const int r = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 100, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (r > 0)
            espeak_SetSynthCallback(&deliver);
        return std::max(r, 0);
    }();
    return rate;
}

// Lock held.
QList<Voice> listVoices()
{
    QList<Voice> voices;
    if (!initialized())
        return voices;
    for (const espeak_VOICE** list = espeak_ListVoices(nullptr); list && *list; ++list) {
        const espeak_VOICE* voice = *list;
        const QString id = QString::fromUtf8(voice->identifier ? voice->identifier : "");
        if (id.isEmpty() || id.startsWith(QLatin1String("mb/")))
            continue;
        // A priority byte, then the first language.
        const QString language =
            voice->languages && voice->languages[0] ? QString::fromUtf8(voice->languages + 1) : QString();
        voices.append({id, QString::fromUtf8(voice->name ? voice->name : ""), language});
    }
    return voices;
}

std::vector<qsizetype> utf16Offsets(const QString& text)
{
    std::vector<qsizetype> offsets;
    for (qsizetype i = 0; i < text.size(); ++i) {
        offsets.push_back(i);
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    }
    offsets.push_back(text.size());
    return offsets;
}

void synthesise(EspeakJob& job)
{
    {
        std::lock_guard lock(libraryLock());
        if (!job.stopped && espeak_SetVoiceByName(job.utterance.voiceID.toUtf8().constData()) == EE_OK) {
            espeak_SetParameter(espeakRATE, EspeakSynthesizer::wordsPerMinute(job.utterance.rate), 0);
            espeak_SetParameter(espeakPITCH, EspeakSynthesizer::pitchValue(job.utterance.pitch), 0);
            const QByteArray text = job.utterance.text.toUtf8();
            currentJob = &job;
            espeak_Synth(text.constData(), size_t(text.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                         nullptr);
            currentJob = nullptr;
        }
    }
    AudioBuffer end;
    end.sampleRate = job.sampleRate;
    job.callbacks.buffer(end);
}

} // namespace

int EspeakSynthesizer::wordsPerMinute(float rate)
{
    if (!std::isfinite(rate))
        return espeakRATE_MINIMUM;
    const double wpm = espeakRATE_NORMAL * std::exp2((double(rate) - 0.5) / 0.25);
    return int(std::lround(std::clamp(wpm, double(espeakRATE_MINIMUM), double(espeakRATE_MAXIMUM))));
}

int EspeakSynthesizer::pitchValue(float pitch)
{
    const double p = std::isfinite(pitch) ? std::clamp(double(pitch), 0.5, 2.0) : 0.5;
    return int(std::lround(50 + 50 * std::log2(p)));
}

QList<Voice> EspeakSynthesizer::voices()
{
    std::lock_guard lock(libraryLock());
    return listVoices();
}

bool EspeakSynthesizer::write(const Utterance& utterance, Callbacks callbacks)
{
    auto job = std::make_shared<EspeakJob>();
    {
        std::lock_guard lock(libraryLock());
        const QList<Voice> installed = listVoices();
        if (std::none_of(installed.begin(), installed.end(), [&](const Voice& v) { return v.id == utterance.voiceID; }))
            return false;
        job->sampleRate = initialized();
    }
    job->utterance = utterance;
    job->callbacks = std::move(callbacks);
    job->utf16Offsets = utf16Offsets(utterance.text);
    {
        std::lock_guard lock(jobLock_);
        job_ = job;
    }
    worker().start([job] { synthesise(*job); });
    return true;
}

void EspeakSynthesizer::stop()
{
    std::lock_guard lock(jobLock_);
    if (const auto job = job_.lock())
        job->stopped = true;
}

} // namespace vido::tts
