#pragma once

#include "editor/session/SessionFacet.h"
#include "export/types/ExportVariantOverride.h"
#include "export/types/VideoExportSettings.h"

#include <functional>
#include <optional>

// What the inspectors and the export sheet read and write while the stage
// previews an export aspect: that aspect's variant and stored override, else
// the project and the session's export settings themselves.
namespace vido::VariantEditing {

// The format and short edge of the previewed variant, written to that
// variant, else to the session's export settings.
VideoExportSettings::Format variantCodec(const SessionFacet& session);
void variantCodec(SessionFacet session, VideoExportSettings::Format codec);
std::optional<int> variantResolution(const SessionFacet& session);
void variantResolution(SessionFacet session, std::optional<int> shortEdge);

// The variant project's values; written to the aspect's override, else to
// the project's camera and caption style.
CameraLayout variantCameraLayout(const SessionFacet& session);
void variantCameraLayout(SessionFacet session, CameraLayout layout);
// A split camera on top reads as top centre unless the override names an anchor.
CameraAnchor variantCameraAnchor(const SessionFacet& session);
void variantCameraAnchor(SessionFacet session, CameraAnchor anchor);
CaptionStyle::Position variantCaptionPosition(const SessionFacet& session);
void variantCaptionPosition(SessionFacet session, CaptionStyle::Position position);

// One field of the previewed aspect's override, the others kept; stored even
// when unchanged. Nothing happens without a previewed aspect.
void setVariantCameraLayout(SessionFacet session, CameraLayout layout);
void setVariantCameraAnchor(SessionFacet session, CameraAnchor anchor);
void setVariantCaptionPosition(SessionFacet session, CaptionStyle::Position position);
void updateVariantOverride(SessionFacet session, const std::function<void(ExportVariantOverride&)>& change);
// "Format-Anpassungen zurücksetzen": the previewed aspect's entry goes.
void resetVariantOverrides(SessionFacet session);

} // namespace vido::VariantEditing
