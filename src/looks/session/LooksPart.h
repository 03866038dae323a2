#pragma once

#include "editor/session/SessionFacet.h"
#include "looks/session/LooksPartState.h"

namespace vido {

// The look presets' part of the editor session: whether their sheet shows.
class LooksPart final : public LooksPartState, public SessionPart {
public:
    explicit LooksPart(SessionFacet host);
};

} // namespace vido
