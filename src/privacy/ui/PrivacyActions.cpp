#include "privacy/ui/PrivacyActions.h"

#include "commands/palette/ActionRows.h"
#include "privacy/session/PrivacyFacet.h"

namespace vido {

void registerPrivacyActions(CommandRegistry& registry, PrivacyFacet session)
{
    registerActionRows(registry, session, QList<ActionRow<PrivacyFacet>>{
        {"action.privacy", QT_TRANSLATE_NOOP("EditorCommand", "Datenschutz prüfen …"), "Check Privacy …",
         Inspector::privacy, true, "privacy pii redact ocr sensitive secrets mask scan", {},
         [](const PrivacyFacet& s) { s.requestPrivacyReview(); }},
    });
}

} // namespace vido
