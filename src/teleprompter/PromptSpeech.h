#pragma once

#include <QString>

#include <functional>

namespace vido {

// Speech following: the recognised texts of the microphone for the
// teleprompter. Callbacks arrive on the main thread.
class PromptSpeech {
public:
    // The whole text of the utterance so far, whether it is final, and
    // whether it opens a new utterance.
    using Result = std::function<void(const QString& text, bool isFinal, bool newUtterance)>;
    using Failed = std::function<void(const QString& message)>;

    virtual ~PromptSpeech() = default;
    // `script` narrows what the recogniser listens for.
    virtual void start(const QString& language, const QString& script, Result result, Failed failed) = 0;
    virtual void stop() = 0;
};

} // namespace vido
