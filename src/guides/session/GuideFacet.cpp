#include "guides/session/GuideFacet.h"

#include "editor/session/EditorSession.h"

namespace vido {

void GuideFacet::setShowingGuide(bool showing) const { session().setShowingGuide(showing); }
QCoro::Task<bool> GuideFacet::confirmPrivacyBeforeSharing() const { return session().confirmPrivacyBeforeSharing(false); }

} // namespace vido
