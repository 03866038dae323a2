#include "editor/session/EditorSession.h"

#include <algorithm>
#include <cmath>

namespace vido {

namespace {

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

void EditorSession::selectCover(const Uuid& id)
{
    setSelectedCoverID(id);
    setInspector(Inspector::cover);
}

void EditorSession::updateCover(const Uuid& id, const std::function<void(CoverRegion&)>& change)
{
    EditingProject edited = EditorSessionState::project();
    CoverRegion* cover = findCover(edited, id);
    if (!cover)
        return;
    change(*cover);
    const std::optional<QList<CoverRegion>> before = EditorSessionState::project().covers;
    setProject(std::move(edited));
    // Nothing new to show when the change changed nothing or was refused.
    if (EditorSessionState::project().covers != before)
        refreshPreview();
}

void EditorSession::deleteCover(const Uuid& id)
{
    if (!containsCover(EditorSessionState::project(), id))
        return;
    EditingProject edited = EditorSessionState::project();
    edited.covers->removeIf([&](const CoverRegion& c) { return c.id == id; });
    setProject(std::move(edited));
    setCoverDrag(std::nullopt);
    refreshPreview();
}

void EditorSession::dragCoverEdge(const Uuid& id, bool start, double delta, bool commit)
{
    if (!std::isfinite(delta))
        return;
    if (!containsCover(EditorSessionState::project(), id)) {
        setCoverDrag(std::nullopt);
        return;
    }
    // Showing the inspector stores its tab in the project: copy it afterwards.
    selectCover(id);
    EditingProject edited = EditorSessionState::project();
    CoverRegion* cover = findCover(edited, id);
    const double span = minimumSpan();
    const double from = cover->start;
    const double to = cover->end;
    if (start)
        cover->start = std::max(0.0, std::min(from + delta, to - span));
    else
        cover->end = std::min(duration(), std::max(to + delta, from + span));
    if (!commit) {
        setCoverDrag(*cover);
        return;
    }
    setCoverDrag(std::nullopt);
    setProject(std::move(edited));
    refreshPreview();
}

} // namespace vido
