#include "guides/ui/StepSettings.h"

#include "editor/session/SessionFacet.h"
#include "guides/session/StepInspection.h"

#include <QCoreApplication>

namespace vido {

QList<InspectorSetting> stepSettings()
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("StepInspector", text); };
    InspectorSetting language = enumPicker<StepDocument::Language>(
        {.identifier = QStringLiteral("steps.language"), .label = tr("Sprache der Schritte"), .kind = SettingKind::picker},
        {{StepDocument::Language::de, tr("Deutsch")}, {StepDocument::Language::en, tr("Englisch")}},
        [](const SessionFacet& session) {
            const std::optional<StepDocument>& steps = session.project().steps;
            return steps ? steps->language : StepDocument::Language::de;
        },
        [](const SessionFacet& session, StepDocument::Language value) { setStepLanguage(session, value); });
    language.command.keywords = QStringLiteral("Anleitung Schritte Sprache Deutsch Englisch");
    return {language};
}

} // namespace vido
