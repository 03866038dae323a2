#pragma once

#include "base/Uuid.h"
#include "editor/session/SessionFacet.h"
#include "model/types/CoverRegion.h"

#include <functional>

namespace vido {

class CoverPart;

// The covers' face of the editor session: the selected cover, a cover's
// edge being dragged and the cover edits of the mask tab and lane.
class CoverFacet : public SessionFacet {
public:
    using SessionFacet::SessionFacet;

    const std::optional<Uuid>& selectedCoverID() const;
    const std::optional<CoverRegion>& coverDrag() const;
    void selectCover(const Uuid& id) const;
    void updateCover(const Uuid& id, const std::function<void(CoverRegion&)>& change) const;
    void deleteCover(const Uuid& id) const;
    // Shown through `coverDrag` until `commit`, then stored as one edit.
    void dragCoverEdge(const Uuid& id, bool start, double delta, bool commit) const;
    // Starts drawing a new cover, or a keyframe of cover `id` at `seconds`, on the stage.
    void drawCover() const;
    void drawCoverKeyframe(const Uuid& id, double seconds) const;

    QMetaObject::Connection onSelectedCoverIDChanged(const QObject* context, Slot slot) const;
    QMetaObject::Connection onCoverDragChanged(const QObject* context, Slot slot) const;

private:
    CoverPart& covers() const;
};

} // namespace vido
