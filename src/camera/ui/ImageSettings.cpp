#include "camera/ui/ImageSettings.h"

#include "camera/session/FramingFacet.h"
#include "export/session/ExportFacet.h"

#include <QCoreApplication>
#include <algorithm>

namespace vido {

namespace {

QString imageInspectorTr(const char* text) { return QCoreApplication::translate("ImageInspector", text); }

VideoFraming framingOf(const EditingProject& project) { return project.framing.value_or(VideoFraming()); }

InspectorSetting framingSlider(QString identifier, QString label, double VideoFraming::*member, SettingCommand command)
{
    const FieldRange range = *fieldOf(member).range;
    return {.shape = {.identifier = std::move(identifier),
                      .label = std::move(label),
                      .kind = SettingKind::percentSlider,
                      .minimum = range.minimum,
                      .maximum = range.maximum},
            .read = [member](const FramingFacet& s) -> SettingValue {
                return framingOf(s.project()).*member;
            },
            .write = [member](FramingFacet s, const SettingValue& v) {
                s.changeFraming([&](VideoFraming& framing) { framing.*member = std::get<double>(v); });
            },
            .command = std::move(command)};
}

VideoFraming::Device deviceOf(const FramingFacet& session)
{
    return framingOf(session.project()).device.value_or(VideoFraming::Device::none);
}

template <class E> int indexOf(E value)
{
    constexpr auto cases = allCases<E>();
    return int(std::find(cases.begin(), cases.end(), value) - cases.begin());
}

template <class E> QStringList titles()
{
    QStringList list;
    for (const E value : allCases<E>())
        list.append(title(value));
    return list;
}

} // namespace

QList<InspectorSetting> framingSliderSettings()
{
    InspectorSetting corners
        = framingSlider(QStringLiteral("framing.corners"), imageInspectorTr("Ecken"), &VideoFraming::corners,
                        {imageInspectorTr("Bild-Ecken"), QStringLiteral("rounded corner radius")});
    corners.visible = [](const FramingFacet& s) { return deviceOf(s) == VideoFraming::Device::none; };
    return {
        framingSlider(QStringLiteral("framing.padding"), imageInspectorTr("Abstand"), &VideoFraming::padding,
                      {imageInspectorTr("Bild-Abstand"), QStringLiteral("padding inset margin")}),
        corners,
        framingSlider(QStringLiteral("framing.shadow"), imageInspectorTr("Schatten"), &VideoFraming::shadow,
                      {imageInspectorTr("Bild-Schatten"), QStringLiteral("image shadow")}),
    };
}

QList<InspectorSetting> framingPickerSettings()
{
    return {
        {.shape = {.identifier = QStringLiteral("framing.aspect"),
                   .label = imageInspectorTr("Seitenverhältnis"),
                   .kind = SettingKind::picker,
                   .options = titles<VideoFraming::Aspect>()},
         // The previewed variant's aspect.
         .read = [](const FramingFacet& s) -> SettingValue {
             return indexOf(framingOf(s.variantProject()).aspect);
         },
         .write = [](FramingFacet s, const SettingValue& v) {
             const auto aspects = allCases<VideoFraming::Aspect>();
             const auto aspect = aspects.at(size_t(std::clamp<int>(std::get<int>(v), 0, int(aspects.size()) - 1)));
             s.changeFraming([&](VideoFraming& framing) { framing.aspect = aspect; });
         },
         .enabled = [](const FramingFacet& s) { return !ExportFacet(s).activeExportAspect(); },
         .command = {imageInspectorTr("Seitenverhältnis"), QStringLiteral("aspect ratio portrait landscape format")}},
        {.shape = {.identifier = QStringLiteral("framing.device"),
                   .label = imageInspectorTr("Geräterahmen"),
                   .kind = SettingKind::picker,
                   .options = titles<VideoFraming::Device>()},
         .read = [](const FramingFacet& s) -> SettingValue {
             return indexOf(deviceOf(s));
         },
         .write = [](FramingFacet s, const SettingValue& v) {
             const auto devices = allCases<VideoFraming::Device>();
             s.setFramingDevice(devices.at(size_t(std::clamp<int>(std::get<int>(v), 0, int(devices.size()) - 1))));
         },
         .command = {imageInspectorTr("Geräterahmen"), QStringLiteral("device frame iphone ipad mockup")}},
    };
}

QList<InspectorSetting> framingDrawnSettings()
{
    const auto placingCrop = [](const FramingFacet& s) {
        return s.placement() && s.placement()->kind == Placement::Kind::crop;
    };
    struct Field {
        const char* identifier;
        const char* title;
        const char* keywords;
    };
    const Field crop[] = {
        {"framing.crop.format", QT_TRANSLATE_NOOP("ImageInspector", "Zuschnittformat"), "crop aspect ratio"},
        {"framing.crop.x", QT_TRANSLATE_NOOP("ImageInspector", "Zuschnitt X"), "crop x horizontal"},
        {"framing.crop.y", QT_TRANSLATE_NOOP("ImageInspector", "Zuschnitt Y"), "crop y vertical"},
        {"framing.crop.width", QT_TRANSLATE_NOOP("ImageInspector", "Zuschnitt-Breite"), "crop width"},
        {"framing.crop.height", QT_TRANSLATE_NOOP("ImageInspector", "Zuschnitt-Höhe"), "crop height"},
    };
    QList<InspectorSetting> settings;
    for (const Field& field : crop)
        settings.append(anchorSetting(QString::fromLatin1(field.identifier),
                                      {imageInspectorTr(field.title), QString::fromLatin1(field.keywords), placingCrop}));
    settings.append(anchorSetting(QStringLiteral("framing.backdrop"),
                                  {imageInspectorTr("Bild-Hintergrund"), QStringLiteral("background color backdrop")}));
    return settings;
}

} // namespace vido
