#pragma once

#include "editor/session/SessionFacet.h"

#include <functional>

namespace vido {

// The edit path of the views: one change to the session's project, the
// preview redrawn when the project changed.
void editProject(const SessionFacet& session, const std::function<void(EditingProject&)>& change);

} // namespace vido
