#include "store/LegacySteps.h"

namespace vido::ProjectMetadata {

namespace {

LegacyStepBuilder& installedBuilder()
{
    static LegacyStepBuilder builder;
    return builder;
}

} // namespace

void installLegacyStepBuilder(LegacyStepBuilder builder) { installedBuilder() = std::move(builder); }

void rebuildLegacySteps(EditingProject& project)
{
    // Steps the project file already holds (an old loose movie's) are kept with their rewordings.
    if (project.steps || !project.input || project.input->recordsSteps != true || !installedBuilder())
        return;
    StepDocument steps = installedBuilder()(*project.input, StepDocument::preferredLanguage());
    if (!steps.steps.isEmpty())
        project.steps = std::move(steps);
}

} // namespace vido::ProjectMetadata
