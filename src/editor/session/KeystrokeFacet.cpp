#include "editor/session/KeystrokeFacet.h"

#include "editor/session/EditorSession.h"

namespace vido {

void KeystrokeFacet::hideKeystrokes(double start, double end, bool deleting) const
{
    session().hideKeystrokes(start, end, deleting);
}

void KeystrokeFacet::applyTypingPassages(const QList<SpeedSection>& passages) const
{
    session().applyTypingPassages(passages);
}


bool KeystrokeFacet::typingLimitSpeech() const { return session().typingLimitSpeech(); }
void KeystrokeFacet::setTypingLimitSpeech(bool limit) const { session().setTypingLimitSpeech(limit); }

QMetaObject::Connection KeystrokeFacet::onTypingLimitSpeechChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::typingLimitSpeechChanged, context, std::move(slot));
}

} // namespace vido
