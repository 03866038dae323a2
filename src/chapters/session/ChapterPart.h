#pragma once

#include "chapters/session/ChapterPartState.h"
#include "editor/session/SessionFacet.h"

namespace vido {

// The chapters' part of the editor session: whether a generation runs and
// the notice it leaves. A running generation keeps the project from being
// renamed.
class ChapterPart final : public ChapterPartState, public SessionPart {
public:
    explicit ChapterPart(SessionFacet host);

    bool analysing() const override;
};

} // namespace vido
