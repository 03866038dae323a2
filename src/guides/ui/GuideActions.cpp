#include "guides/ui/GuideActions.h"

#include "commands/palette/ActionRows.h"

namespace vido {

void registerGuideActions(CommandRegistry& registry, GuideFacet session)
{
    registerActionRows(registry, session, QList<ActionRow<GuideFacet>>{
        {"action.guide", QT_TRANSLATE_NOOP("EditorCommand", "Anleitung bearbeiten …"), "Edit Guide …",
         Inspector::steps, true, "guide documentation instructions schritte handbuch pdf docx",
         [](const GuideFacet& s) {
             const EditingProject& p = s.project();
             return p.guide.has_value() || (p.steps && !p.steps->steps.isEmpty());
         },
         [](const GuideFacet& s) { s.setShowingGuide(true); }},
    });
}

} // namespace vido
