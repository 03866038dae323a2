#include "editor/session/ProjectEdit.h"

#include "editor/session/EditorSession.h"

namespace vido {

void editProject(EditorSession& session, const std::function<void(EditingProject&)>& change)
{
    const EditingProject before = session.project();
    session.modifyProject(change);
    if (session.project() != before)
        session.refreshPreview();
}

} // namespace vido
