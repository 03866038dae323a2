#include "editor/inspectors/settings/CoverSettings.h"

#include "editor/session/EditorSession.h"

#include <QCoreApplication>

namespace vido {

QList<InspectorSetting> coverSettings()
{
    return {anchorSetting(QStringLiteral("cover.style"),
                          {QCoreApplication::translate("MaskInspector", "Maskenstil"),
                           QStringLiteral("mask cover blur pixel solid"), [](const EditorSession& s) {
                               const auto& covers = s.project().covers;
                               return covers && !covers->isEmpty();
                           }})};
}

} // namespace vido
