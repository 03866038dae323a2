#pragma once

#include <functional>

namespace vido {

class EditorSession;
struct EditingProject;

// The edit path of the views: one change to the session's project, the
// preview redrawn when the project changed.
void editProject(EditorSession& session, const std::function<void(EditingProject&)>& change);

} // namespace vido
