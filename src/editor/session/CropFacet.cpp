#include "editor/session/CropFacet.h"

#include "editor/session/CropPart.h"

namespace vido {

CropPart& CropFacet::crop() const { return part<CropPart>(); }

bool CropFacet::cropping() const
{
    const std::optional<Placement>& current = placement();
    return current && current->kind == Placement::Kind::crop;
}

const SourceCrop& CropFacet::cropDraft() const { return crop().cropDraft(); }
void CropFacet::setCropDraft(SourceCrop draft) const { crop().setCropDraft(std::move(draft)); }

QMetaObject::Connection CropFacet::onCropDraftChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&crop(), &CropPartState::cropDraftChanged, context, std::move(slot));
}

CropPreset CropFacet::cropPreset() const { return crop().cropPreset(); }
void CropFacet::setCropPreset(CropPreset preset) const { crop().setCropPreset(preset); }

QMetaObject::Connection CropFacet::onCropPresetChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&crop(), &CropPartState::cropPresetChanged, context, std::move(slot));
}

} // namespace vido
