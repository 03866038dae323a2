#include "editor/session/CropFacet.h"

#include "editor/session/EditorSession.h"

namespace vido {

bool CropFacet::cropping() const
{
    const std::optional<Placement>& placement = session().placement();
    return placement && placement->kind == Placement::Kind::crop;
}

const SourceCrop& CropFacet::cropDraft() const { return session().cropDraft(); }
void CropFacet::setCropDraft(SourceCrop crop) const { session().setCropDraft(std::move(crop)); }

QMetaObject::Connection CropFacet::onCropDraftChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::cropDraftChanged, context, std::move(slot));
}

CropPreset CropFacet::cropPreset() const { return session().cropPreset(); }
void CropFacet::setCropPreset(CropPreset preset) const { session().setCropPreset(preset); }

QMetaObject::Connection CropFacet::onCropPresetChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::cropPresetChanged, context, std::move(slot));
}

const std::optional<QRectF>& CropFacet::placementSelection() const { return session().placementSelection(); }

void CropFacet::setPlacementSelection(std::optional<QRectF> selection) const
{
    session().setPlacementSelection(std::move(selection));
}

QMetaObject::Connection CropFacet::onPlacementSelectionChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::placementSelectionChanged, context, std::move(slot));
}

} // namespace vido
