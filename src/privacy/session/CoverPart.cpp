#include "privacy/session/CoverPart.h"

#include <QRectF>
#include <algorithm>
#include <cmath>

namespace vido {

namespace {

// Covers and cover keyframes drawn smaller than this are taken for a slip.
constexpr double smallestDrawnSide = 0.003;

// The first cover with `id`; none without covers.
CoverRegion* findCover(EditingProject& project, const Uuid& id)
{
    if (!project.covers)
        return nullptr;
    const auto found =
        std::find_if(project.covers->begin(), project.covers->end(), [&](const CoverRegion& c) { return c.id == id; });
    return found == project.covers->end() ? nullptr : &*found;
}

bool containsCover(const EditingProject& project, const Uuid& id)
{
    const auto same = [&](const CoverRegion& c) { return c.id == id; };
    return project.covers && std::any_of(project.covers->cbegin(), project.covers->cend(), same);
}

} // namespace

CoverPart::CoverPart(SessionFacet host)
    : host_(host)
{
}

void CoverPart::selectCover(const Uuid& id)
{
    setSelectedCoverID(id);
    host_.setInspector(Inspector::cover);
}

void CoverPart::updateCover(const Uuid& id, const std::function<void(CoverRegion&)>& change)
{
    EditingProject edited = host_.project();
    CoverRegion* cover = findCover(edited, id);
    if (!cover)
        return;
    change(*cover);
    const std::optional<QList<CoverRegion>> before = host_.project().covers;
    host_.setProject(std::move(edited));
    // Nothing new to show when the change changed nothing or was refused.
    if (host_.project().covers != before)
        host_.refreshPreview();
}

void CoverPart::deleteCover(const Uuid& id)
{
    if (!containsCover(host_.project(), id))
        return;
    EditingProject edited = host_.project();
    edited.covers->removeIf([&](const CoverRegion& c) { return c.id == id; });
    host_.setProject(std::move(edited));
    setCoverDrag(std::nullopt);
    host_.refreshPreview();
}

void CoverPart::dragCoverEdge(const Uuid& id, bool start, double delta, bool commit)
{
    if (!std::isfinite(delta))
        return;
    if (!containsCover(host_.project(), id)) {
        setCoverDrag(std::nullopt);
        return;
    }
    // Showing the inspector stores its tab in the project: copy it afterwards.
    selectCover(id);
    EditingProject edited = host_.project();
    CoverRegion* cover = findCover(edited, id);
    const double span = host_.minimumSpan();
    const double from = cover->start;
    const double to = cover->end;
    if (start)
        cover->start = std::max(0.0, std::min(from + delta, to - span));
    else
        cover->end = std::min(host_.duration(), std::max(to + delta, from + span));
    if (!commit) {
        setCoverDrag(*cover);
        return;
    }
    setCoverDrag(std::nullopt);
    host_.setProject(std::move(edited));
    host_.refreshPreview();
}

void CoverPart::documentOpened()
{
    setSelectedCoverID(std::nullopt);
    setCoverDrag(std::nullopt);
}

void CoverPart::historyApplied() { setCoverDrag(std::nullopt); }

bool CoverPart::placementDrawn(const Placement& placement, const QRectF& rect)
{
    if (!placement.isCover())
        return false;
    if (rect.width() < smallestDrawnSide || rect.height() < smallestDrawnSide)
        return true;
    EditingProject edited = host_.project();
    QList<CoverRegion> covers = edited.covers.value_or(QList<CoverRegion>{});
    if (placement.kind == Placement::Kind::cover) {
        CoverRegion cover;
        cover.start = 0;
        cover.end = host_.duration();
        cover.x = rect.x();
        cover.y = rect.y();
        cover.width = rect.width();
        cover.height = rect.height();
        edited.covers = covers << cover;
        host_.setProject(std::move(edited));
        setSelectedCoverID(cover.id);
        host_.setInspector(Inspector::cover);
        host_.endPlacement();
        return true;
    }
    const auto found = std::find_if(covers.begin(), covers.end(),
                                    [&](const CoverRegion& cover) { return cover.id == placement.coverID; });
    if (found != covers.end()) {
        found->setKeyframe(placement.time, rect);
        edited.covers = covers;
        host_.setProject(std::move(edited));
        host_.refreshPreview();
    }
    host_.endPlacement();
    return true;
}

} // namespace vido

#include "privacy/session/moc_CoverPartState.cpp"
