#include "looks/session/LooksFacet.h"

#include "looks/session/LooksPart.h"

namespace vido {

LooksPart& LooksFacet::looks() const { return part<LooksPart>(); }
bool LooksFacet::showingPresets() const { return looks().showingPresets(); }
void LooksFacet::setShowingPresets(bool showing) const { looks().setShowingPresets(showing); }

QMetaObject::Connection LooksFacet::onShowingPresetsChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&looks(), &LooksPartState::showingPresetsChanged, context, std::move(slot));
}

} // namespace vido
