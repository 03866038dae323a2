#pragma once

#include "platform/input/XcbConnection.h"

#include <optional>

namespace vido {

// Tells whether the display keeps answering. Each call asks it a question
// without waiting and tells whether the one asked at the call before has
// been answered by now; a display that leaves it unanswered is held back,
// as on a machine busy with other work. Without a display, always true.
// Used by one thread at a time.
class DisplayAnswers {
public:
    bool answeredLastQuestion();

private:
    XcbConnection connection_;
    std::optional<unsigned int> asked_; // the open question's sequence number
};

} // namespace vido
