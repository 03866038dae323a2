#include "guides/session/GuideFacet.h"

#include "editor/session/EditorSession.h"
#include "export/session/ExportPart.h"

namespace vido {

void GuideFacet::setShowingGuide(bool showing) const { session().setShowingGuide(showing); }
QCoro::Task<bool> GuideFacet::confirmPrivacyBeforeSharing() const
{
    return part<ExportPart>().confirmPrivacyBeforeSharing(false);
}

} // namespace vido
