#pragma once

namespace vido {

// The floating speaker-notes panel (recorder window subsystem).
class SpeakerNotes {
public:
    virtual ~SpeakerNotes() = default;
    virtual bool isVisible() const = 0;
};

} // namespace vido
