#include "audio/engine/dsp/AudioRenderFailure.h"

#include <QCoreApplication>

namespace vido::AudioRenderCache {

Failure::Failure() : Error(QCoreApplication::translate("AudioRenderCache", "Die Tonspur konnte nicht gelesen werden.")) { }

Failure Failure::unreadable() { return Failure(); }

} // namespace vido::AudioRenderCache
