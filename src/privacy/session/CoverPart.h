#pragma once

#include "editor/session/SessionFacet.h"
#include "privacy/session/CoverPartState.h"

#include <functional>

namespace vido {

// The covers' part of the editor session: the cover the mask tab shows, an
// edge being dragged, the cover edits and the covers drawn on the stage.
class CoverPart final : public CoverPartState, public SessionPart {
public:
    explicit CoverPart(SessionFacet host);

    // Shows the cover in the mask inspector; the identifier is not checked.
    void selectCover(const Uuid& id);
    void updateCover(const Uuid& id, const std::function<void(CoverRegion&)>& change);
    void deleteCover(const Uuid& id);
    // Moves the start or the end edge by `delta` seconds from its stored place:
    // shown through `coverDrag` until `commit`, then stored as one edit.
    void dragCoverEdge(const Uuid& id, bool start, double delta, bool commit);

    void documentOpened() override;
    void historyApplied() override;
    // A new cover over the drawn rectangle for its whole length, or a
    // keyframe of the placement's cover at the placement's time.
    bool placementDrawn(const Placement& placement, const QRectF& rect) override;

private:
    SessionFacet host_;
};

} // namespace vido
