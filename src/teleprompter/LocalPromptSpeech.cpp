#include "teleprompter/LocalPromptSpeech.h"

#include "base/Error.h"
#include "platform/capture/PulseAudioSource.h"
#include "platform/speech/StreamingRecognizer.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace vido {

namespace {

QString permissionText()
{
    return QCoreApplication::translate("PromptSpeech",
                                       "Die lokale Sprachverfolgung benötigt Mikrofon- und Spracherkennungszugriff.");
}

QString unavailableText()
{
    return QCoreApplication::translate("PromptSpeech", "Für diese Sprache steht keine lokale Vido-Erkennung zur Verfügung.");
}

QString audioText()
{
    return QCoreApplication::translate("PromptSpeech",
                                       "Das Standardmikrofon des Systems ist für die Sprachverfolgung nicht verfügbar.");
}

class PulseMicrophone final : public LocalPromptSpeech::Microphone {
public:
    PulseMicrophone(LocalPromptSpeech::Samples samples, std::function<void()> lost)
        : source_(
              QString(),
              [samples = std::move(samples)](std::vector<float> floats, uint64_t) {
                  std::vector<int16_t> converted(floats.size());
                  std::transform(floats.begin(), floats.end(), converted.begin(), [](float f) {
                      return int16_t(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f));
                  });
                  samples(std::move(converted));
              },
              std::move(lost), {.rate = LocalPromptSpeech::sampleRate, .channels = 1,
                                .fragmentFrames = LocalPromptSpeech::bufferFrames})
    {
    }

private:
    PulseAudioSource source_;
};

} // namespace

// What one run holds; touched on the queue only.
struct LocalPromptSpeech::Run {
    uint64_t token = 0;
    std::unique_ptr<speech::SpeechStream> stream;
    std::unique_ptr<Microphone> microphone;
    bool ended = false;
};

LocalPromptSpeech::LocalPromptSpeech(Services services) : services_(std::move(services)) {}

LocalPromptSpeech::~LocalPromptSpeech()
{
    stop();
}

std::unique_ptr<LocalPromptSpeech::Microphone> LocalPromptSpeech::defaultMicrophone(Samples samples,
                                                                                    std::function<void()> lost)
{
    return std::make_unique<PulseMicrophone>(std::move(samples), std::move(lost));
}

void LocalPromptSpeech::start(const QString& language, const QString& script, Result result, Failed failed)
{
    stop();
    auto run = std::make_shared<Run>();
    run->token = generation_;
    run_ = run;
    const uint64_t token = generation_;

    // Every text of the run reaches the main thread, and only while it is current.
    auto heard = [this, token, result = std::move(result)](const QString& text, bool isFinal) {
        QMetaObject::invokeMethod(
            &mainThread_,
            [this, token, result, text, isFinal] {
                if (token == generation_)
                    result(text, isFinal, false);
            },
            Qt::QueuedConnection);
    };
    failed_ = std::move(failed);
    queue_.post([this, run, language, script, heard = std::move(heard)]() mutable {
        if (run->ended)
            return;
        if (services_.microphoneAccess && !services_.microphoneAccess()) {
            fail(run->token, permissionText());
            return;
        }
        if (!services_.recognizer.available(language)) {
            fail(run->token, unavailableText());
            return;
        }
        // The microphone opens before the recogniser loads its model, which
        // takes a while on a slow computer: what the reader says meanwhile
        // waits on this queue behind this task, and recognition catches up.
        // Sound is never dropped while the run lasts, however far
        // recognition lags behind.
        std::weak_ptr<Run> weak = run;
        const uint64_t token = run->token;
        try {
            run->microphone = services_.openMicrophone(
                [this, weak](std::vector<int16_t> samples) {
                    queue_.post([weak, samples = std::move(samples)] {
                        if (const auto run = weak.lock(); run && run->stream && !run->ended)
                            run->stream->feed(samples);
                    });
                },
                [this, token] { fail(token, audioText()); });
        } catch (const Error&) {
            fail(run->token, audioText());
            return;
        }
        try {
            run->stream = services_.recognizer.open(language, script, std::move(heard));
        } catch (const Error& error) {
            run->microphone.reset();
            fail(run->token, error.message());
        }
    });
}

void LocalPromptSpeech::fail(uint64_t token, const QString& message)
{
    QMetaObject::invokeMethod(
        &mainThread_,
        [this, token, message] {
            if (token != generation_)
                return;
            Failed failed = failed_;
            stop();
            if (failed)
                failed(message);
        },
        Qt::QueuedConnection);
}

void LocalPromptSpeech::stop()
{
    ++generation_;
    failed_ = nullptr;
    if (const std::shared_ptr<Run> run = std::exchange(run_, nullptr))
        queue_.post([run] {
            run->ended = true;
            run->microphone.reset();
            run->stream.reset();
        });
}

} // namespace vido
