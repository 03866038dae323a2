#include "voiceover/types/VoiceoverFailure.h"

#include <QCoreApplication>

namespace vido {

VoiceoverFailure::VoiceoverFailure(Kind kind)
    : Error(text(kind))
    , kind_(kind)
{
}

QString VoiceoverFailure::text(Kind kind)
{
    switch (kind) {
    case Kind::voice: return QCoreApplication::translate("VoiceoverSynthesis", "Wähle eine installierte Stimme.");
    case Kind::noAudio:
        return QCoreApplication::translate("VoiceoverSynthesis",
                                           "Die Sprachausgabe hat keine Voiceover-Audiodatei erzeugt.");
    case Kind::noTiming:
        return QCoreApplication::translate("VoiceoverSynthesis",
                                           "Diese Stimme hat keine Wortzeitpunkte geliefert. Wähle für "
                                           "Skript-Untertitel eine andere Stimme.");
    }
    return {};
}

} // namespace vido
