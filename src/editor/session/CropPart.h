#pragma once

#include "editor/session/CropPartState.h"
#include "editor/session/SessionPart.h"

namespace vido {

class SessionFacet;

// The crop's part of the editor session: the crop drawn on the stage while a
// crop placement runs, and the preset that shapes it. Rows only: the preview
// starts a draft when the placement begins, the crop's views edit it, and
// applying it is an edit of the document.
class CropPart final : public CropPartState, public SessionPart {
public:
    explicit CropPart(SessionFacet host);
};

} // namespace vido
