#include "editor/session/ProjectEdit.h"

#include "editor/session/SessionFacet.h"

namespace vido {

void editProject(const SessionFacet& session, const std::function<void(EditingProject&)>& change)
{
    const EditingProject before = session.project();
    EditingProject edited = before;
    change(edited);
    session.setProject(std::move(edited));
    if (session.project() != before)
        session.refreshPreview();
}

} // namespace vido
