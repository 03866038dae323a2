#include "input/session/KeystrokeFacet.h"

#include "input/session/KeystrokePart.h"

namespace vido {

KeystrokePart& KeystrokeFacet::keystrokes() const { return part<KeystrokePart>(); }

void KeystrokeFacet::hideKeystrokes(double start, double end, bool deleting) const
{
    keystrokes().hideKeystrokes(start, end, deleting);
}

void KeystrokeFacet::applyTypingPassages(const QList<SpeedSection>& passages) const
{
    keystrokes().applyTypingPassages(passages);
}

bool KeystrokeFacet::typingLimitSpeech() const { return keystrokes().typingLimitSpeech(); }
void KeystrokeFacet::setTypingLimitSpeech(bool limit) const { keystrokes().setTypingLimitSpeech(limit); }

QMetaObject::Connection KeystrokeFacet::onTypingLimitSpeechChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&keystrokes(), &KeystrokePartState::typingLimitSpeechChanged, context, std::move(slot));
}

} // namespace vido
