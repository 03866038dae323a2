#include "privacy/ui/CoverSettings.h"

#include "editor/session/SessionFacet.h"

#include <QCoreApplication>

namespace vido {

QList<InspectorSetting> coverSettings()
{
    return {anchorSetting(QStringLiteral("cover.style"),
                          {QCoreApplication::translate("MaskInspector", "Maskenstil"),
                           QStringLiteral("mask cover blur pixel solid"), [](const SessionFacet& s) {
                               const auto& covers = s.project().covers;
                               return covers && !covers->isEmpty();
                           }})};
}

} // namespace vido
