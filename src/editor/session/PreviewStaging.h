#pragma once

#include "model/EditingProject.h"

namespace vido {

// A part that changes the project as the editor's preview draws it, while
// what is stored and exported stays as it is. Main thread only.
class PreviewStaging {
public:
    virtual ~PreviewStaging() = default;

    virtual void stageProject(EditingProject& project) const = 0;
};

} // namespace vido
