#include "editor/session/TrimFacet.h"

#include "editor/session/EditorSession.h"

namespace vido {

void TrimFacet::setInPointAtPlayhead() const { session().setInPointAtPlayhead(); }
void TrimFacet::setOutPointAtPlayhead() const { session().setOutPointAtPlayhead(); }
void TrimFacet::resetTrim() const { session().resetTrim(); }
void TrimFacet::resetCuts() const { session().resetCuts(); }
QList<CutRange> TrimFacet::sections() const { return session().sections(); }
void TrimFacet::toggleCut(const CutRange& section) const { session().toggleCut(section); }
double TrimFacet::tempo(const CutRange& section) const { return session().tempo(section); }
void TrimFacet::setTempo(double rate, const CutRange& section) const { session().setTempo(rate, section); }
void TrimFacet::cutSection(const CutRange& range) const { session().cutSection(range); }
bool TrimFacet::showingClips() const { return session().showingClips(); }
void TrimFacet::setShowingClips(bool showing) const { session().setShowingClips(showing); }

QMetaObject::Connection TrimFacet::onShowingClipsChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::showingClipsChanged, context, std::move(slot));
}

} // namespace vido
