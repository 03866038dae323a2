#include "editor/inspectors/ImageSettings.h"

#include "editor/inspectors/core/FramingEdits.h"
#include "editor/session/EditorSession.h"

#include <QCoreApplication>

namespace vido {

namespace {

QString imageInspectorTr(const char* text) { return QCoreApplication::translate("ImageInspector", text); }

InspectorSetting framingSlider(QString identifier, QString label, double maximum, QString member)
{
    return {.shape = {.identifier = std::move(identifier),
                      .label = std::move(label),
                      .kind = SettingKind::percentSlider,
                      .minimum = 0,
                      .maximum = maximum},
            .read = [member](const EditorSession& s) -> SettingValue {
                return framingMembers(s.project()).value(member).toDouble();
            },
            .write = [member](EditorSession& s, const SettingValue& v) {
                changeFraming(s, [&](QJsonObject& framing) { framing.insert(member, std::get<double>(v)); });
            }};
}

QString deviceOf(const EditorSession& session)
{
    return framingMembers(session.project()).value("device").toString(QStringLiteral("none"));
}

} // namespace

QList<InspectorSetting> framingSliderSettings()
{
    InspectorSetting corners = framingSlider(QStringLiteral("framing.corners"), imageInspectorTr("Ecken"), 0.12, "corners");
    corners.visible = [](const EditorSession& s) { return deviceOf(s) == QLatin1String("none"); };
    return {
        framingSlider(QStringLiteral("framing.padding"), imageInspectorTr("Abstand"), 0.24, "padding"),
        corners,
        framingSlider(QStringLiteral("framing.shadow"), imageInspectorTr("Schatten"), 0.9, "shadow"),
    };
}

QList<InspectorSetting> framingPickerSettings()
{
    QStringList aspects;
    for (const QString& aspect : framingAspects())
        aspects.append(framingAspectTitle(aspect));
    QStringList devices;
    for (const QString& device : framingDevices())
        devices.append(framingDeviceTitle(device));
    return {
        {.shape = {.identifier = QStringLiteral("framing.aspect"),
                   .label = imageInspectorTr("Seitenverhältnis"),
                   .kind = SettingKind::picker,
                   .options = aspects},
         // The previewed variant's aspect.
         .read = [](const EditorSession& s) -> SettingValue {
             const EditingProject previewed = s.variantProject();
             const QString aspect = previewed.framing ? framingMembers(previewed).value("aspect").toString()
                                                      : QStringLiteral("original");
             return int(std::max<qsizetype>(0, framingAspects().indexOf(aspect)));
         },
         .write = [](EditorSession& s, const SettingValue& v) {
             const QString aspect = framingAspects().value(std::get<int>(v));
             changeFraming(s, [&](QJsonObject& framing) { framing.insert("aspect", aspect); });
         },
         .enabled = [](const EditorSession& s) { return !s.activeExportAspect(); }},
        {.shape = {.identifier = QStringLiteral("framing.device"),
                   .label = imageInspectorTr("Geräterahmen"),
                   .kind = SettingKind::picker,
                   .options = devices},
         .read = [](const EditorSession& s) -> SettingValue {
             return int(std::max<qsizetype>(0, framingDevices().indexOf(deviceOf(s))));
         },
         .write = [](EditorSession& s, const SettingValue& v) {
             setFramingDevice(s, framingDevices().value(std::get<int>(v)));
         }},
    };
}

} // namespace vido
