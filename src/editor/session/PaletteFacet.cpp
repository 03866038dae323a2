#include "editor/session/PaletteFacet.h"

#include "editor/session/EditorSession.h"

namespace vido {

const std::optional<QString>& PaletteFacet::commandTarget() const { return session().commandTarget(); }
void PaletteFacet::setCommandTarget(std::optional<QString> target) const { session().setCommandTarget(std::move(target)); }
int PaletteFacet::commandPulse() const { return session().commandPulse(); }
void PaletteFacet::setCommandPulse(int pulse) const { session().setCommandPulse(pulse); }
void PaletteFacet::setShowingCommands(bool showing) const { session().setShowingCommands(showing); }

QMetaObject::Connection PaletteFacet::onCommandTargetChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::commandTargetChanged, context, std::move(slot));
}

QMetaObject::Connection PaletteFacet::onCommandPulseChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::commandPulseChanged, context, std::move(slot));
}

QMetaObject::Connection PaletteFacet::onMoreOptionsPulseChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::moreOptionsPulseChanged, context, std::move(slot));
}

} // namespace vido
