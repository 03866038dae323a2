#pragma once

#include "base/Error.h"

namespace vido::EditorAudio {

// "Die Musikdatei fehlt oder enthält keinen lesbaren Ton."
class MusicError : public Error {
public:
    static MusicError unreadable();

private:
    MusicError();
};

} // namespace vido::EditorAudio
