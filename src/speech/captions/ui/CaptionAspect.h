#pragma once

namespace vido {

class SessionFacet;

// The frame shape captions are laid out for: the previewed export aspect, or
// the cropped video's.
double captionAspectRatio(const SessionFacet& session);

} // namespace vido
