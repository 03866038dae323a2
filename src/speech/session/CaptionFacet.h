#pragma once

#include "editor/session/SessionFacet.h"
#include "export/types/VideoExportSettings.h"

#include <functional>

namespace vido {

class CaptionPart;

// The captions' face of the editor session: the revision the caption views
// reload on, the export settings that carry the burned-in and previewed
// caption language, the previewed variant and the status line.
class CaptionFacet : public SessionFacet {
public:
    using SessionFacet::SessionFacet;

    CaptionPart& captions() const;
    int captionRevision() const;
    const VideoExportSettings& exportSettings() const;
    void changeExportSettings(const std::function<void(VideoExportSettings&)>& change) const;

    QMetaObject::Connection onCaptionRevisionChanged(const QObject* context, Slot slot) const;
    QMetaObject::Connection onExportSettingsChanged(const QObject* context, Slot slot) const;
};

} // namespace vido
