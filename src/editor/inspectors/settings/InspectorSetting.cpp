#include "editor/inspectors/settings/InspectorSetting.h"

#include "editor/session/SessionFacet.h"

namespace vido {

FormSetting boundSetting(const InspectorSetting& setting, EditorSession& session)
{
    FormSetting bound{.shape = setting.shape};
    EditorSession* target = &session;
    if (setting.read)
        bound.read = [read = setting.read, target] { return read(*target); };
    if (setting.write)
        bound.write = [write = setting.write, target](const SettingValue& value) { write(*target, value); };
    if (setting.visible)
        bound.visible = [visible = setting.visible, target] { return visible(*target); };
    if (setting.enabled)
        bound.enabled = [enabled = setting.enabled, target] { return enabled(*target); };
    if (setting.range)
        bound.range = [range = setting.range, target] { return range(*target); };
    if (setting.options)
        bound.options = [options = setting.options, target] { return options(*target); };
    return bound;
}

QList<FormSetting> boundSettings(const QList<InspectorSetting>& settings, EditorSession& session)
{
    QList<FormSetting> bound;
    for (const InspectorSetting& setting : settings)
        bound.append(boundSetting(setting, session));
    return bound;
}

InspectorSetting anchorSetting(QString identifier, SettingCommand command)
{
    return {.shape = {.identifier = std::move(identifier), .label = command.title}, .command = std::move(command)};
}

QColor settingColour(double red, double green, double blue)
{
    return QColor::fromRgbF(float(red), float(green), float(blue)).toExtendedRgb();
}

std::array<double, 3> colourComponents(const QColor& colour)
{
    const QColor rgb = colour.toExtendedRgb();
    return {rgb.redF(), rgb.greenF(), rgb.blueF()};
}

} // namespace vido
