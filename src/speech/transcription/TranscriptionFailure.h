#pragma once

#include "base/Error.h"

namespace vido {

// Why a transcription engine gave up, with the German text the editor shows.
class TranscriptionFailure : public Error {
public:
    enum class Kind { permission, unavailable, audio, timeout };

    explicit TranscriptionFailure(Kind kind);
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

} // namespace vido
