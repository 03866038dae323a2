#include "editor/inspectors/settings/InspectorSetting.h"

#include "editor/session/SessionFacet.h"

namespace vido {

FormSetting boundSetting(const InspectorSetting& setting, const SessionFacet& session)
{
    FormSetting bound{.shape = setting.shape};
    if (setting.read)
        bound.read = [read = setting.read, session] { return read(session); };
    if (setting.write)
        bound.write = [write = setting.write, session](const SettingValue& value) { write(session, value); };
    if (setting.visible)
        bound.visible = [visible = setting.visible, session] { return visible(session); };
    if (setting.enabled)
        bound.enabled = [enabled = setting.enabled, session] { return enabled(session); };
    if (setting.range)
        bound.range = [range = setting.range, session] { return range(session); };
    if (setting.options)
        bound.options = [options = setting.options, session] { return options(session); };
    return bound;
}

QList<FormSetting> boundSettings(const QList<InspectorSetting>& settings, const SessionFacet& session)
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
