#pragma once

#include "editor/session/SessionFacet.h"
#include "model/types/SpeedSection.h"

#include <QList>

namespace vido {

class KeystrokePart;

// The keystrokes' face of the editor session: hiding key presses and the
// typing passages.
class KeystrokeFacet : public SessionFacet {
public:
    using SessionFacet::SessionFacet;

    // Hides, or deletes for good, the key presses with start ≤ seconds < end.
    void hideKeystrokes(double start, double end, bool deleting) const;
    void applyTypingPassages(const QList<SpeedSection>& passages) const;
    bool typingLimitSpeech() const;
    void setTypingLimitSpeech(bool limit) const;

    QMetaObject::Connection onTypingLimitSpeechChanged(const QObject* context, Slot slot) const;

private:
    KeystrokePart& keystrokes() const;
};

} // namespace vido
