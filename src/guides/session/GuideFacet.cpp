#include "guides/session/GuideFacet.h"

#include "export/session/ExportPart.h"
#include "guides/session/GuidePart.h"

namespace vido {

GuidePart& GuideFacet::guides() const { return part<GuidePart>(); }

bool GuideFacet::showingGuide() const { return guides().showingGuide(); }
void GuideFacet::setShowingGuide(bool showing) const { guides().setShowingGuide(showing); }

QMetaObject::Connection GuideFacet::onShowingGuideChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&guides(), &GuidePartState::showingGuideChanged, context, std::move(slot));
}

QCoro::Task<bool> GuideFacet::confirmPrivacyBeforeSharing() const
{
    return part<ExportPart>().confirmPrivacyBeforeSharing(false);
}

} // namespace vido
