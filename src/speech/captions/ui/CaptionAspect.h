#pragma once

namespace vido {

class EditorSession;

// The frame shape captions are laid out for: the previewed export aspect, or
// the cropped video's.
double captionAspectRatio(const EditorSession& session);

} // namespace vido
