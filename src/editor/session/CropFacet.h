#pragma once

#include "editor/inspectors/types/CropPreset.h"
#include "editor/session/SessionFacet.h"
#include "render/types/SourceCrop.h"

#include <QRectF>

namespace vido {

// The crop's face of the editor session: the movie's size, the crop drawn on
// the stage while a crop placement runs, its preset, and the rectangle a
// placement selects.
class CropFacet : public SessionFacet {
public:
    using SessionFacet::SessionFacet;

    // A crop placement runs on the stage.
    bool cropping() const;
    const SourceCrop& cropDraft() const;
    void setCropDraft(SourceCrop crop) const;
    CropPreset cropPreset() const;
    void setCropPreset(CropPreset preset) const;
    const std::optional<QRectF>& placementSelection() const;
    void setPlacementSelection(std::optional<QRectF> selection) const;

    QMetaObject::Connection onCropDraftChanged(const QObject* context, Slot slot) const;
    QMetaObject::Connection onCropPresetChanged(const QObject* context, Slot slot) const;
    QMetaObject::Connection onPlacementSelectionChanged(const QObject* context, Slot slot) const;
};

} // namespace vido
