#include "privacy/ui/PrivacyActions.h"

#include "commands/palette/ActionRows.h"
#include "privacy/session/CoverFacet.h"

namespace vido {

void registerPrivacyActions(CommandRegistry& registry, EditorSession& session)
{
    registerActionRows(registry, CoverFacet(session), QList<ActionRow<CoverFacet>>{
        {"action.privacy", QT_TRANSLATE_NOOP("EditorCommand", "Datenschutz prüfen …"), "Check Privacy …",
         Inspector::privacy, true, "privacy pii redact ocr sensitive secrets mask scan", {},
         [](const CoverFacet& s) { s.setShowPrivacyRequest(s.showPrivacyRequest() + 1); }},
    });
}

} // namespace vido
