#pragma once

#include "editor/session/EditorSession.h"
#include "export/types/ExportVariantOverride.h"

#include <functional>
#include <optional>

// What the inspectors and the export sheet read and write while the stage
// previews an export aspect: that aspect's variant and stored override, else
// the project and the session's export settings themselves.
namespace vido::VariantEditing {

// The format and short edge of the previewed variant, written to that
// variant, else to the session's export settings.
VideoExportSettings::Format variantCodec(const EditorSession& session);
void variantCodec(EditorSession& session, VideoExportSettings::Format codec);
std::optional<int> variantResolution(const EditorSession& session);
void variantResolution(EditorSession& session, std::optional<int> shortEdge);

// The variant project's values; written to the aspect's override, else to
// the project's camera and caption style.
CameraLayout variantCameraLayout(const EditorSession& session);
void variantCameraLayout(EditorSession& session, CameraLayout layout);
// A split camera on top reads as top centre unless the override names an anchor.
CameraAnchor variantCameraAnchor(const EditorSession& session);
void variantCameraAnchor(EditorSession& session, CameraAnchor anchor);
CaptionStyle::Position variantCaptionPosition(const EditorSession& session);
void variantCaptionPosition(EditorSession& session, CaptionStyle::Position position);

// One field of the previewed aspect's override, the others kept; stored even
// when unchanged. Nothing happens without a previewed aspect.
void setVariantCameraLayout(EditorSession& session, CameraLayout layout);
void setVariantCameraAnchor(EditorSession& session, CameraAnchor anchor);
void setVariantCaptionPosition(EditorSession& session, CaptionStyle::Position position);
void updateVariantOverride(EditorSession& session, const std::function<void(ExportVariantOverride&)>& change);
// "Format-Anpassungen zurücksetzen": the previewed aspect's entry goes.
void resetVariantOverrides(EditorSession& session);

} // namespace vido::VariantEditing
