#pragma once

#include "editor/inspectors/types/CropPreset.h"
#include "editor/session/SessionFacet.h"
#include "render/types/SourceCrop.h"

namespace vido {

class CropPart;

// The crop's face of the editor session: the movie's size, the crop drawn on
// the stage while a crop placement runs, and its preset.
class CropFacet : public SessionFacet {
public:
    using SessionFacet::SessionFacet;

    // The crop's own rows.
    CropPart& crop() const;
    // A crop placement runs on the stage.
    bool cropping() const;
    const SourceCrop& cropDraft() const;
    void setCropDraft(SourceCrop crop) const;
    CropPreset cropPreset() const;
    void setCropPreset(CropPreset preset) const;

    QMetaObject::Connection onCropDraftChanged(const QObject* context, Slot slot) const;
    QMetaObject::Connection onCropPresetChanged(const QObject* context, Slot slot) const;
};

} // namespace vido
