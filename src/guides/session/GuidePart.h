#pragma once

#include "editor/session/SessionPart.h"
#include "guides/session/GuidePartState.h"

namespace vido {

class SessionFacet;

// The guides' part of the editor session: whether the guide sheet shows.
class GuidePart final : public GuidePartState, public SessionPart {
public:
    explicit GuidePart(SessionFacet host);
};

} // namespace vido
