#pragma once

#include "base/Error.h"

namespace vido {

// What speaking a voiceover can fail with, each with its German text.
class VoiceoverFailure : public Error {
public:
    enum class Kind { voice, noAudio, noTiming };

    explicit VoiceoverFailure(Kind kind);

    Kind kind() const { return kind_; }
    static QString text(Kind kind);

private:
    Kind kind_;
};

} // namespace vido
