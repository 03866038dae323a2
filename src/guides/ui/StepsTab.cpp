#include "guides/ui/StepsTab.h"

#include "chapters/SystemChapterModel.h"
#include "editor/inspectors/InspectorTabs.h"
#include "guides/StepLanguageModel.h"
#include "guides/ui/StepInspector.h"
#include "guides/ui/StepSettings.h"

namespace vido {

void registerStepsTab(InspectorTabs& tabs, StepInspection::Models models)
{
    tabs.add(Inspector::steps, [models](SessionFacet session, const InspectorContext& context) -> QWidget* {
        return new StepInspector(session, models, context.parent);
    }, stepSettings());
}

void registerDesktopStepsTab(InspectorTabs& tabs)
{
    registerStepsTab(tabs, {.availability = [] { return std::make_shared<const SystemChapterModel>(); },
                            .wording = [] { return std::make_shared<const SystemStepLanguageModel>(); }});
}

} // namespace vido
