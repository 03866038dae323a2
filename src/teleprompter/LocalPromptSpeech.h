#pragma once

#include "base/SerialExecutor.h"
#include "teleprompter/PromptSpeech.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <vector>

namespace vido {

namespace speech {
class StreamingRecognizer;
}

// Speech following on this computer: the default microphone, 16 kHz mono,
// into a streaming recogniser that expects the script. Listening goes on
// after every final result; sound heard while the recogniser loads or lags
// waits for it, never dropped. Started and stopped on the main thread; the
// recogniser runs on a queue of its own, and what a run hears after its
// `stop` is dropped.
class LocalPromptSpeech final : public PromptSpeech {
public:
    static constexpr int sampleRate = 16000;
    static constexpr int bufferFrames = 1024;

    // Takes sound until destroyed.
    class Microphone {
    public:
        virtual ~Microphone() = default;
    };
    using Samples = std::function<void(std::vector<int16_t>)>;

    struct Services {
        speech::StreamingRecognizer& recognizer;
        // Whether the sound server lists a microphone.
        std::function<bool()> microphoneAccess;
        // Starts the default microphone: samples and the loss of the device
        // arrive on another thread. Throws Error.
        std::function<std::unique_ptr<Microphone>(Samples samples, std::function<void()> lost)> openMicrophone;
    };

    explicit LocalPromptSpeech(Services services);
    ~LocalPromptSpeech() override;

    void start(const QString& language, const QString& script, Result result, Failed failed) override;
    void stop() override;

    // The sound server's default source in the recogniser's format.
    static std::unique_ptr<Microphone> defaultMicrophone(Samples samples, std::function<void()> lost);

private:
    struct Run;
    // On the main thread, for the run of `token` only.
    void fail(uint64_t token, const QString& message);

    Services services_;
    uint64_t generation_ = 0;
    std::shared_ptr<Run> run_;
    Failed failed_;
    QObject mainThread_;
    SerialExecutor queue_{"prompt-speech"}; // last: joined before the rest goes
};

} // namespace vido
